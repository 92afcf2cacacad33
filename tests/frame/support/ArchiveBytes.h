// The frame tests' name for the shared archive byte helpers.
#pragma once

#include "support/ArchiveBytes.h"
