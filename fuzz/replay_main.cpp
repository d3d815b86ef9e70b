// Runs a libFuzzer entry point over every file of the given folders (or
// files), so that the seed corpus is replayed under the sanitizers of the test
// build without clang. With --max-seconds S, an input that takes longer than
// S seconds is a failure like a crash: an input that costs seconds freezes
// the window that shows such data.
//
//   replay_<name> [--max-seconds S] FOLDER_OR_FILE...
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The time one input took, in seconds.
double Replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A copy of exactly the input's size lets the sanitizer see any over-read.
  auto* exact = new uint8_t[bytes.size() + (bytes.empty() ? 1 : 0)];
  std::copy(bytes.begin(), bytes.end(), exact);
  const auto start = std::chrono::steady_clock::now();
  LLVMFuzzerTestOneInput(exact, bytes.size());
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
  delete[] exact;
  return taken.count();
}

}  // namespace

int main(int argc, char** argv) {
  int replayed = 0, slow = 0;
  double maxSeconds = 0;  // 0: no limit
  const auto run = [&](const std::filesystem::path& file) {
    const double seconds = Replay(file);
    ++replayed;
    if (maxSeconds > 0 && seconds > maxSeconds) {
      std::printf("too slow: %s took %.2f s (limit %.2f s)\n", file.string().c_str(), seconds, maxSeconds);
      ++slow;
    }
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--max-seconds" && i + 1 < argc) {
      maxSeconds = std::atof(argv[++i]);
      continue;
    }
    const std::filesystem::path path(arg);
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        if (entry.is_regular_file()) run(entry.path());
    } else {
      run(path);
    }
  }
  std::printf("replayed %d inputs, %d too slow\n", replayed, slow);
  return replayed > 0 && slow == 0 ? 0 : 1;
}
