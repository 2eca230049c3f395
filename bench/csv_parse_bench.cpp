// Parsing a generated 5 MB CSV text into rows of cell texts: our CsvTable beside the system's
// libcsv on the same text. Both keep every cell as a string in a list of rows, so the figures
// compare like for like; a libcsv run that only counts cells shows its bare scanning speed.
#include <benchmark/benchmark.h>
#include <csv.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/config/csv_table.h"

namespace {
using KivUtils::EasyCSV::CsvTable;

// Rows shaped like the game's level tables: ids, numbers, Chinese names, some quoted cells with
// commas and doubled quotes, CRLF line breaks.
std::string MakeText(std::size_t bytes) {
  std::string text = "id,seedId,yieldRate,upNeed,name,cost,desc,growthTime,reward,limit\r\n"
                     "int,int,int,int,string,int[],string,int,string,int\r\n";
  unsigned state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % 100000;
  };
  for (int id = 0; text.size() < bytes; ++id) {
    text += std::to_string(id) + ',' + std::to_string(id % 8) + ',' + std::to_string(next() % 500) + ',' +
            std::to_string(next() * 37) + ",稻香" + std::to_string(id % 50) + ',' + '"' + std::to_string(next()) +
            ',' + std::to_string(next()) + ',' + std::to_string(next()) + '"' + ',';
    text += id % 7 == 0 ? "\"说 \"\"好\"\", 再见\"" : "普通的一行说明";
    text += ',' + std::to_string(next() % 3600) + ",coin:" + std::to_string(next()) + ',' +
            std::to_string(id % 6) + "\r\n";
  }
  return text;
}

const std::string& Text() {
  static const std::string text = MakeText(5 * 1024 * 1024);
  return text;
}

void BM_CsvTable(benchmark::State& state) {
  const std::string& text = Text();
  CsvTable::Init(',');
  std::size_t rows = 0;
  for (auto _ : state) {
    CsvTable table("bench", text, true, true);
    rows = static_cast<std::size_t>(table.RowCount());
    benchmark::DoNotOptimize(table.RawDataList().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CsvTable)->Unit(benchmark::kMillisecond);

struct LibcsvRows {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
};

void OnCell(void* cell, std::size_t size, void* data) {
  auto* out = static_cast<LibcsvRows*>(data);
  out->row.emplace_back(static_cast<const char*>(cell), size);
}

void OnRow(int, void* data) {
  auto* out = static_cast<LibcsvRows*>(data);
  out->rows.push_back(std::move(out->row));
  out->row = {};
}

int NoSpace(unsigned char) { return 0; }  // cells are kept untrimmed, as CsvTable keeps them

void ParseWithLibcsv(const std::string& text, void (*onCell)(void*, std::size_t, void*), void (*onRow)(int, void*),
                     void* data) {
  csv_parser parser;
  if (csv_init(&parser, 0) != 0) std::abort();
  csv_set_space_func(&parser, NoSpace);
  if (csv_parse(&parser, text.data(), text.size(), onCell, onRow, data) != text.size()) std::abort();
  csv_fini(&parser, onCell, onRow, data);
  csv_free(&parser);
}

void BM_Libcsv(benchmark::State& state) {
  const std::string& text = Text();
  std::size_t rows = 0;
  for (auto _ : state) {
    LibcsvRows out;
    out.rows.reserve(CsvTable::DEFAULT_ROW_COUNT);
    ParseWithLibcsv(text, OnCell, OnRow, &out);
    rows = out.rows.size();
    benchmark::DoNotOptimize(out.rows.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_Libcsv)->Unit(benchmark::kMillisecond);

void CountCell(void*, std::size_t, void* data) { ++static_cast<std::size_t*>(data)[0]; }
void CountRow(int, void* data) { ++static_cast<std::size_t*>(data)[1]; }

void BM_LibcsvCountOnly(benchmark::State& state) {
  const std::string& text = Text();
  std::size_t counts[2] = {};
  for (auto _ : state) {
    counts[0] = counts[1] = 0;
    ParseWithLibcsv(text, CountCell, CountRow, counts);
    benchmark::DoNotOptimize(counts);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["rows"] = static_cast<double>(counts[1]);
}
BENCHMARK(BM_LibcsvCountOnly)->Unit(benchmark::kMillisecond);

}  // namespace
