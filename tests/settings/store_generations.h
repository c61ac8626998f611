#pragma once

// Whole-store generations for the tests of writers that are killed half-way:
// a batch gives every entry the values of one generation, so that a file on
// disk either is exactly one generation's file or is torn.

#include <string>

#include "settings/settings_store.h"

namespace settings::testing {

inline constexpr int kGenerationEntries = 1000;

// The whole file after a batch that gave every entry the values of `generation`.
std::string FileOfGeneration(int generation);

WriteResult CommitGeneration(SettingsStore& store, int generation);

// The generation whose file is on disk, or -1 when the file is no such file.
int GenerationOnDisk(const std::string& content);

}  // namespace settings::testing
