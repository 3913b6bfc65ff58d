// The common library's heavier work: unpacking a content pack and reading a property list.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <filesystem>
#include <string>

#include "app/loader/plist_loader.hpp"
#include "app/loader/zip_loader.hpp"

namespace fs = std::filesystem;

namespace {

fs::path scratch() {
  static fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "lumeko-app-bench";
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// A pack of 64 pictures of 32 KiB each, of mildly compressible bytes.
fs::path pack() {
  fs::path path = scratch() / "pack.zip";
  if (fs::exists(path)) return path;
  zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  std::string data(32 * 1024, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 2654435761u) >> 27);
  for (int i = 0; i < 64; ++i) {
    zip_fileinfo info{};
    std::string name = "EEK/images/card_" + std::to_string(i) + ".png";
    zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                        Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size()));
    zipCloseFileInZip(zf);
  }
  zipClose(zf, nullptr);
  return path;
}

void BM_UnpackPack(benchmark::State& state) {
  fs::path zip = pack(), dest = scratch() / "out";
  for (auto _ : state) {
    bool ok = app::zip::unpack(zip.string(), dest.string(), true, {}, nullptr);
    benchmark::DoNotOptimize(ok);
    state.PauseTiming();
    fs::remove_all(dest);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * 64 * 32 * 1024);
}
BENCHMARK(BM_UnpackPack)->Unit(benchmark::kMillisecond);

void BM_ReadPropertyList(benchmark::State& state) {
  fs::path path = scratch() / "list.plist";
  if (!fs::exists(path)) {
    VPValueMap map;
    for (int i = 0; i < 500; ++i)
      map["entry" + std::to_string(i)] = VPValue(VPValueMap{
          {"name", VPValue("EEK" + std::to_string(i))}, {"policy", VPValue(3)}, {"on", VPValue(true)}});
    VPValuePlistLoader::writeToFile(map, path.string());
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(VPValuePlistLoader::getValueMapFromFile(path.string()).size());
}
BENCHMARK(BM_ReadPropertyList)->Unit(benchmark::kMicrosecond);

}  // namespace
