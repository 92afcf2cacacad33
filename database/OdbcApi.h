// The ODBC 3 interface of the driver manager (unixODBC), included after our
// Win32 types. unixODBC's headers bring their own Windows types when they are
// not told that the program has them, and some of those differ from ours
// (WCHAR, HWND, ULONG), so they are told, and are given the few extra names
// they would otherwise define. Code of the system includes this header, never
// <sql.h> or <sqlext.h> directly.
#pragma once

#include "platform/win/WinTypes.h"

#ifndef ALREADY_HAVE_WINDOWS_TYPE
#define ALREADY_HAVE_WINDOWS_TYPE 1
#endif
#ifndef FAR
#define FAR
#endif
#ifndef SQL_API
#define SQL_API
#endif
typedef signed char SCHAR;
typedef SCHAR SQLSCHAR;
typedef int SDWORD;
typedef unsigned int UDWORD;
typedef signed short int SWORD;
typedef unsigned short int UWORD;
typedef int SLONG;
typedef signed short SSHORT;
typedef double SDOUBLE;
typedef double LDOUBLE;
typedef float SFLOAT;
typedef void* PTR;
typedef signed short RETCODE;
typedef void* SQLHWND;

#include <sql.h>
#include <sqlext.h>

// Requests of the installer's SQLConfigDataSource (odbcinst.h), which is
// loaded at run time rather than linked.
#define ODBC_ADD_DSN 1
#define ODBC_CONFIG_DSN 2
#define ODBC_REMOVE_DSN 3
#define ODBC_ADD_SYS_DSN 4
#define ODBC_CONFIG_SYS_DSN 5
#define ODBC_REMOVE_SYS_DSN 6

static_assert(sizeof(SQLINTEGER) == 4 && sizeof(SQLSMALLINT) == 2, "ODBC widths");
static_assert(sizeof(TIMESTAMP_STRUCT) == 16, "ODBC timestamp");
