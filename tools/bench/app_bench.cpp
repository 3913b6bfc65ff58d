// The common library's heavier work: unpacking a content pack, checking one against its manifest (the
// largest pack the build made, as a download checks it before recording it, and its unpacked files as
// every start of its content checks them), the look for a killed run's leftovers, and reading a
// property list.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <filesystem>
#include <string>

#include "app/loader/pack_manifest.hpp"
#include "app/loader/plist_loader.hpp"
#include "app/loader/zip_loader.hpp"
#include "engine/files.hpp"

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

// The largest pack of the build's pack folder, or empty when the content has not been built.
fs::path largestPack() {
  fs::path dir = fs::path(LUMEKO_SOURCE_DIR) / "build/packs", best;
  std::uintmax_t most = 0;
  if (fs::is_directory(dir))
    for (auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".zip" && entry.file_size() > most)
        most = entry.file_size(), best = entry.path();
  return best;
}

void BM_CheckLargestPackBeforeRecording(benchmark::State& state) {
  fs::path zip = largestPack();
  if (zip.empty()) return state.SkipWithError("no packs built");
  std::string code = zip.stem().string();
  std::size_t files = 0;
  for (auto _ : state) {
    auto check = app::manifest::checkArchive(zip.string(), code);
    if (check.outcome != app::manifest::ArchiveCheck::kIntact)
      return state.SkipWithError(check.error.c_str());
    files = check.files.size();
  }
  state.SetLabel(code + ", " + std::to_string(files) + " files");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(zip)));
}
BENCHMARK(BM_CheckLargestPackBeforeRecording)->Unit(benchmark::kMillisecond);

// Every start of a content checks its recorded packs' files: by size alone (argument 0), or, as now, by
// their whole contents against the manifest's checksums (argument 1), which finds a file garbled in place.
void BM_CheckLargestPackAtStart(benchmark::State& state) {
  fs::path zip = largestPack(), dest = scratch() / "largest";
  if (zip.empty()) return state.SkipWithError("no packs built");
  std::string code = zip.stem().string();
  auto check = app::manifest::checkArchive(zip.string(), code);
  if (!app::zip::unpack(zip.string(), dest.string(), true, {}, nullptr))
    return state.SkipWithError("the pack does not unpack");
  auto compare = state.range(0) ? app::manifest::Compare::kContents : app::manifest::Compare::kSizes;
  std::uint64_t bytes = 0;
  for (auto& f : check.files) bytes += f.size;
  for (auto _ : state) {
    auto damaged = app::manifest::firstDamaged(dest.string(), check.files, compare);
    if (damaged) return state.SkipWithError("an unpacked file differs from the manifest");
    benchmark::DoNotOptimize(damaged);
  }
  state.SetLabel(code + ", " + std::to_string(check.files.size()) + " files, " +
                 std::to_string(bytes / 1024) + " KiB" + (state.range(0) ? ", contents" : ", sizes"));
  fs::remove_all(dest);
}
BENCHMARK(BM_CheckLargestPackAtStart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The first download of a run looks once through the downloaded-resources folder for the file writer's
// temporaries of a killed run: here a folder of every pack the build made, unpacked.
void BM_SweepDownloadedResourcesForLeftovers(benchmark::State& state) {
  fs::path dir = fs::path(LUMEKO_SOURCE_DIR) / "build/packs", dest = scratch() / "all";
  std::size_t files = 0;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".zip") app::zip::unpack(e.path().string(), dest.string(), true, {}, nullptr);
  if (!fs::exists(dest)) return state.SkipWithError("no packs built");
  for (auto& e : fs::recursive_directory_iterator(dest))
    if (e.is_regular_file()) ++files;
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::Files::instance().removeStaleTemporaries(dest.string()));
  state.SetLabel(std::to_string(files) + " files");
  fs::remove_all(dest);
}
BENCHMARK(BM_SweepDownloadedResourcesForLeftovers)->Unit(benchmark::kMillisecond);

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
