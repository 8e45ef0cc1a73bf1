// carwash_artshrink: the browser build's copy of the baked art, in palette colours where they cost
// nothing visible (see PaletteShrink.h); every other picture is copied as it is.
//   carwash_artshrink --in build/assets/art --out build/web-art [--report FILE] [--jobs N]
// (--jobs: pictures shrunk at once; default $JOBS, or up to four)
// A picture is shrunk again only when its baked PNG (or this program) is newer than its copy, so a
// rebuild costs nothing; the result depends on the picture alone, so every build writes the same bytes.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "tools/artshrink/PaletteShrink.h"

namespace fs = std::filesystem;

namespace {

struct Job {
    fs::path from, to;
    std::string name;
};

struct Outcome {
    std::string line;  // for the report
    uintmax_t before = 0, after = 0;
    bool palette = false, redone = false;
    bool failed = false;
};

bool writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A palette copy is told apart from a picture kept as it is by the colour type in its header (3).
bool isPaletteCopy(const std::vector<uint8_t>& png) { return png.size() > 25 && png[25] == 3; }

// The report's line of each picture, from the last run: unchanged pictures keep theirs.
std::map<std::string, std::string> lastReport(const fs::path& report) {
    std::map<std::string, std::string> lines;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) lines[line.substr(0, line.find(' '))] = line;
    return lines;
}

Outcome run(const Job& job, fs::file_time_type programTime, const std::map<std::string, std::string>& last) {
    Outcome o;
    std::error_code ec;
    o.before = fs::file_size(job.from, ec);
    const bool fresh = fs::exists(job.to, ec) && fs::last_write_time(job.to, ec) >= fs::last_write_time(job.from, ec) &&
                       fs::last_write_time(job.to, ec) >= programTime;
    if (fresh) {
        const std::vector<uint8_t> kept = readFile(job.to);
        o.after = kept.size();
        o.palette = isPaletteCopy(kept);
        const auto it = last.find(job.name);
        o.line = it != last.end() ? it->second : job.name + (o.palette ? " palette" : " kept");
        return o;
    }
    o.redone = true;
    fs::create_directories(job.to.parent_path(), ec);
    const std::vector<uint8_t> original = readFile(job.from);
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(original.data(), int(original.size()), &w, &h, &channels, 4);
    artshrink::Shrunk shrunk;
    if (!rgba) {
        shrunk.why = std::string("cannot read it (") + stbi_failure_reason() + ")";
    } else {
        artshrink::Picture picture{w, h, {}};
        picture.pixels.resize(size_t(w) * size_t(h));
        std::memcpy(picture.pixels.data(), rgba, picture.pixels.size() * 4);
        stbi_image_free(rgba);
        shrunk = artshrink::shrinkToPalette(picture);
        if (shrunk.palette && shrunk.png.size() >= original.size()) {
            shrunk.palette = false;
            shrunk.why = "no smaller in palette colours";
        }
    }
    o.palette = shrunk.palette;
    const std::vector<uint8_t>& written = shrunk.palette ? shrunk.png : original;
    o.after = written.size();
    if (!writeFile(job.to, written)) {
        o.failed = true;
        o.line = job.name + ": cannot write " + job.to.string();
        return o;
    }
    char figures[96];
    std::snprintf(figures, sizeof figures, " %d colours, mean error %.2f, worst block %d", shrunk.colours,
                  shrunk.meanPixel, shrunk.worstBlock);
    o.line = job.name + (shrunk.palette ? " palette" + std::string(figures) : " kept: " + shrunk.why);
    return o;
}

int usage() {
    std::cerr << "usage: carwash_artshrink --in ART_DIR --out COPY_DIR [--report FILE] [--jobs N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path in, out, report;
    // As many at once as the build runs ($JOBS, as scripts/build.sh takes it), or up to four.
    const char* jobsVar = std::getenv("JOBS");
    unsigned jobs = jobsVar && std::atoi(jobsVar) > 0 ? unsigned(std::atoi(jobsVar))
                                                     : std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        if (a == "--in") in = argv[++i];
        else if (a == "--out") out = argv[++i];
        else if (a == "--report") report = argv[++i];
        else if (a == "--jobs") jobs = unsigned(std::max(1, std::atoi(argv[++i])));
        else return usage();
    }
    if (in.empty() || out.empty()) return usage();
    std::error_code ec;
    if (!fs::is_directory(in, ec)) {
        std::cerr << "carwash_artshrink: no art folder at " << in << "\n";
        return 1;
    }

    std::vector<Job> todo;
    for (const auto& e : fs::recursive_directory_iterator(in)) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        const fs::path rel = fs::relative(e.path(), in);
        todo.push_back({e.path(), out / rel, fs::path(rel).replace_extension().generic_string()});
    }
    std::sort(todo.begin(), todo.end(), [](const Job& a, const Job& b) { return a.name < b.name; });

    // Copies of pictures that are no longer baked must not linger in the data file.
    if (fs::is_directory(out, ec)) {
        std::vector<fs::path> stale;
        for (const auto& e : fs::recursive_directory_iterator(out))
            if (e.is_regular_file() && !fs::exists(in / fs::relative(e.path(), out), ec)) stale.push_back(e.path());
        for (const fs::path& p : stale) fs::remove(p, ec);
    }

    const fs::file_time_type programTime = fs::last_write_time(fs::read_symlink("/proc/self/exe", ec), ec);
    const std::map<std::string, std::string> last = report.empty() ? std::map<std::string, std::string>{} : lastReport(report);
    std::vector<Outcome> outcomes(todo.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::min<size_t>(jobs, todo.size()); ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < todo.size();) outcomes[i] = run(todo[i], programTime, last);
        });
    for (auto& t : pool) t.join();

    uintmax_t before = 0, after = 0;
    int palette = 0, redone = 0, failed = 0;
    std::string lines;
    for (const Outcome& o : outcomes) {
        before += o.before, after += o.after;
        palette += o.palette, redone += o.redone, failed += o.failed;
        lines += o.line + "\n";
        if (o.failed) std::cerr << "carwash_artshrink: " << o.line << "\n";
    }
    if (!report.empty()) {
        const std::string text = lines;
        writeFile(report, std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::printf("artshrink: %d of %zu pictures in palette colours (%d shrunk now), %.2f MB -> %.2f MB\n", palette,
                todo.size(), redone, double(before) / 1e6, double(after) / 1e6);
    return failed ? 1 : 0;
}
