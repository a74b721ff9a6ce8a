// Reading a stage table whose lines run to 10 MB, as a damaged or hostile
// table may: the readers must stay linear in the table's size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/stage/StageTables.h"
#include "platform/Headless.h"

namespace {

namespace fs = std::filesystem;

class TableFolder {
public:
    explicit TableFolder(const std::string& line) {
        root_ = fs::temp_directory_path() / ("kelvorra-bench-tables-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "datas" / "item");
        old_ = fs::current_path();
        fs::current_path(root_);
        std::FILE* f = std::fopen("datas/item/ItemData01.csv", "wb");
        const std::string header = "x,y,kind\n/\n";
        std::fwrite(header.data(), 1, header.size(), f);
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
    ~TableFolder() {
        fs::current_path(old_);
        fs::remove_all(root_);
    }

private:
    fs::path root_, old_;
};

// One line of 10 MB: digits without commas, or values of one digit each.
void BM_ItemTableWithALongLine(benchmark::State& state) {
    headless::UseHeadlessBackend();
    const std::string line = state.range(0) ? std::string(10'000'000, '7') : [] {
        std::string s;
        for (int i = 0; i < 5'000'000; ++i) s += "1,";
        return s;
    }();
    TableFolder folder(line + "\n");
    static ItemTable table;
    for (auto _ : state) {
        LoadItemData(table, 0);
        benchmark::DoNotOptimize(table.kind[0][0][0]);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_ItemTableWithALongLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
