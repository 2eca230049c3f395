/*
 * Runs the configuration check and reports it in a form a shell can act on: problem lines on
 * stdout, the count on stderr, the verdict as return value. All problems are collected while the
 * log is captured and printed after the capture ends. The row total in the success summary is read
 * back through CsvHelper, separately from the check.
 */
#include "app/check_config.h"

#include <cstdio>

#include "engine/log.h"
#include "game/config/config_check.h"
#include "game/config/csv_helper.h"

namespace {

constexpr const char* kTables[] = {"CSVCar",         "CSVClothes", "CSVHouse", "CSVLandLvUp",
                                   "CSVSeedBase",    "CSVHonourTitle", "CSVTask", "CSVEvent",
                                   "CSVSeedLvUp",    "CSVSign",    "CSVConfig"};

int CountDataRows() {
  int rows = 0;
  for (const char* name : kTables) {
    if (auto table = KivUtils::EasyCSV::CsvHelper::Get(name)) {
      // Rows 0 and 1 are skipped, and a row with an empty first cell does not count: a table of 5
      // rows adds at most 3.
      for (int row = 2; row < table->RowCount(); ++row) rows += table->Read(row, 0).empty() ? 0 : 1;
    }
  }
  return rows;
}

}  // namespace

int RunCheckConfig(const std::string& dir) {
  std::vector<ConfigProblem> problems;
  {
    // The loader's own log lines repeat what the check prints, one line per problem.
    engine::LogCapture quiet;
    problems = CheckConfigTexts(dir.empty() ? ConfigManager::ShippedTexts() : ConfigManager::FolderTexts(dir));
  }
  for (const ConfigProblem& problem : problems) std::printf("%s\n", problem.ToString().c_str());
  const std::string where = dir.empty() ? "shipped tables" : dir;
  if (!problems.empty()) {
    std::fprintf(stderr, "check-config: %zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s",
                 where.c_str());
    return 1;
  }
  std::printf("check-config: %zu tables, %d rows, no problems (%s)\n", std::size(kTables), CountDataRows(),
              where.c_str());
  return 0;
}
