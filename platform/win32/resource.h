// Resource IDs of the program; Win32 only, as Qt's icon is made by icon.cpp.
#pragma once

#define IDI_VARNHOLT 1
