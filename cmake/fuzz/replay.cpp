/*
** A fuzz target's seed inputs run once through the target, as libFuzzer
** runs a corpus: each file given is read whole and handed to
** LLVMFuzzerTestOneInput (after LLVMFuzzerInitialize when the target has
** one: ZOLM_FUZZ_INITIALIZE). It runs in every build as the test
** FuzzSeeds.<target> (cmake/Zolm.cmake, zolm_fuzz), so a seed that the
** target can no longer take, or one that crashes it, fails there; in the
** sanitizer build the sanitizers watch it. What the target writes lands
** in a temporary folder of the run's own (TMPDIR), removed at the end.
*/
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
#ifdef ZOLM_FUZZ_INITIALIZE
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
#endif

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SEED...\n", argv[0]);
    return 2;
  }
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/zolm-seeds-XXXXXX";
  if (!mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    return 2;
  }
  setenv("TMPDIR", tmpl.c_str(), 1);
#ifdef ZOLM_FUZZ_INITIALIZE
  LLVMFuzzerInitialize(&argc, &argv);
#endif
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
      return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    std::printf("%s: %zu bytes\n", argv[i], bytes.size());
  }
  std::error_code ignored;
  std::filesystem::remove_all(tmpl, ignored);
  return 0;
}
