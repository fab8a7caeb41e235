// Runs a libFuzzer-style target without libFuzzer: replays every file of the seed corpus, then
// a bounded number of mutations of them (byte flips, insertions, truncations, splices), with a
// fixed seed so a failure reproduces. An input that aborts the target is written to
// "failed-input-<target>" in the working directory. Usage: fuzz_x CORPUS_DIR [--runs N] [--seconds S]
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Feeds inputs to the linked target one at a time in this process. Each goes through run, which
// notes it in current for the length of the call so that the signal handler can save it. main sets
// the output path and installs the handlers before the first input, replays the corpus, then runs
// mutated copies until the count or the time is used up. Mutations start from the seeds and are
// not added to the corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// The input being run, for the abort handler.
const Bytes* current = nullptr;
// Filled before the handlers are installed, so the handler has no string to build.
std::string failedInputPath;

// Uses plain open, write and close, since allocation and buffered streams are not allowed in a
// signal handler. With no input running, no file is written. Restoring the default action and
// raising the signal again lets the process still end by the original signal.
extern "C" void writeFailedInput(int signal) {
    if (current != nullptr) {
        const int fd = ::open(failedInputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            if (::write(fd, current->data(), current->size()) >= 0) {
                static const char note[] = "the failing input is in failed-input-<target>\n";
                if (::write(STDERR_FILENO, note, sizeof note - 1) < 0) {}
            }
            ::close(fd);
        }
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Only the address is kept, so the input has to outlive the call.
void run(const Bytes& input) {
    current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    current = nullptr;
}

std::vector<Bytes> readCorpus(const std::filesystem::path& dir) {
    std::vector<Bytes> corpus;
    std::error_code error;
    // With the error code, a directory that cannot be opened gives no entries instead of an
    // exception. Subdirectories are skipped, not descended into.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // One empty input stands in for an empty corpus, so the target runs at least once and mutate
    // does not take a remainder by zero.
    if (corpus.empty()) corpus.emplace_back();
    return corpus;
}

// Applies one to four steps to a copy of a random seed, each step working on the result of the
// last. The corpus must not be empty.
Bytes mutate(const std::vector<Bytes>& corpus, std::mt19937_64& random) {
    Bytes input = corpus[random() % corpus.size()];
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int step = 0; step < steps; ++step) {
        switch (random() % 5) {
            case 0:
                // Flips a single bit: 0x41 with bit 1 becomes 0x43. An empty input is left alone,
                // as it has no position to choose.
                if (!input.empty()) input[random() % input.size()] ^= 1u << (random() % 8);
                break;
            case 1:
                // The size plus one allows the position after the last byte, which also makes this
                // work on an empty input.
                input.insert(input.begin() + static_cast<long>(random() % (input.size() + 1)),
                             static_cast<std::uint8_t>(random()));
                break;
            case 2:
                // The new length is below the old one, so this shortens every time; a single byte
                // becomes an empty input.
                if (!input.empty()) input.resize(random() % input.size());
                break;
            case 3: {
                const Bytes& other = corpus[random() % corpus.size()];
                if (other.empty()) break;
                const auto from = random() % other.size();
                // Appends a tail of at least one byte. The source is the corpus entry and not the
                // copy being changed, so a seed can be joined to itself.
                input.insert(input.end(), other.begin() + static_cast<long>(from), other.end());
                break;
            }
            default:
                if (!input.empty()) input[random() % input.size()] = static_cast<std::uint8_t>(random());
                break;
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [--runs N] [--seconds S]\n", argv[0]);
        return 2;
    }
    long runs = 10000;
    double seconds = 10;
    // Options are read in pairs: a last flag without a value is ignored, and so is an unknown flag
    // with its value.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--runs") runs = std::atol(argv[i + 1]);
        if (flag == "--seconds") seconds = std::atof(argv[i + 1]);
    }
    // Only the program's file name is used: build/fuzz_bridge_route gives
    // failed-input-fuzz_bridge_route.
    failedInputPath = "failed-input-" + std::filesystem::path(argv[0]).filename().string();
    std::signal(SIGABRT, writeFailedInput);
    std::signal(SIGSEGV, writeFailedInput);
    const auto corpus = readCorpus(argv[1]);
    for (const auto& input : corpus) run(input);

    std::mt19937_64 random(20261221);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(seconds));
    long done = 0;
    // The clock is checked between inputs, so a slow one can run past the deadline. With zero runs
    // only the corpus is replayed.
    for (; done < runs && std::chrono::steady_clock::now() < deadline; ++done) {
        const Bytes input = mutate(corpus, random);
        run(input);
    }
    std::printf("%zu seed inputs and %ld mutations ran clean\n", corpus.size(), done);
    return 0;
}
