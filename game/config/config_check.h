#pragma once
// Checks the configuration tables against what the game needs of them: every cell converts, ids and
// levels in row order, cumulative columns that never fall, a level table for every seed, a first
// honour title held from the start, seven sign-in days and four well-formed random events.
// ConfigManager::Init logs the problems; `paddy check-config` prints them.
#include <string>
#include <vector>

#include "game/config/config_manager.h"

struct ConfigProblem {
  std::string table;
  int row = 0;          // row of the table counted from 1 as in a text editor (1 = the names); 0 = none
  std::string column;   // empty when the problem is not about one cell
  std::string value;    // the cell text, shown when a column is named
  std::string message;

  // One line: table, row, column and value, then what is wrong.
  std::string ToString() const;
};

// The tables `config` has loaded (still registered with CsvHelper) and the list they came from.
std::vector<ConfigProblem> CheckConfig(const ConfigManager& config, const KivUtils::EasyCSV::CSVRoot& root);

// Loads the tables of `texts` afresh, with the game's own loading code, and checks them. The CSV
// table registry is cleared first, so this is for tools and tests, not for a running game.
std::vector<ConfigProblem> CheckConfigTexts(const ConfigTextLoader& texts);
