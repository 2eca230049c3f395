#pragma once
// `paddy check-config [DIR]`: loads the configuration tables with the game's own code, prints every
// problem as one line and exits 1, or prints a one-line summary and exits 0.
#include <string>

// dir: a folder holding the tables (a copy of assets/CSVRoot, or an assets folder); empty = the
// shipped tables.
int RunCheckConfig(const std::string& dir);
