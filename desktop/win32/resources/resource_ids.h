#pragma once

// Resource ids of the programs' own resources (clipmaven.rc).
#define IDI_CLIPMAVEN 1
