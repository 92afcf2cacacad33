/*
 * Supplies the MFC run-time class data that identifies a CStringDB.
 */
#include "database/StringDB.h"

IMPLEMENT_DYNAMIC(CStringDB, CObject)
