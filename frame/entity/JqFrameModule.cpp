/*
 * Registers one window message during static initialisation; initialisers in other source files
 * may still read 0.
 */
#include "frame/entity/JqFrameModule.h"

#include "platform/win/Message.h"

UINT WM_REGMSG_SETPROGRESSBAR = RegisterWindowMessage("WM_REGMSG_SETPROGRESSBAR");
