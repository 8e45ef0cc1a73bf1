#include "garage/Garage.h"

#include <fcntl.h>
#include <stb/stb_image.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <deque>
#include <map>
#include <system_error>
#include <tuple>

#include "engine/AtomicFile.h"
#include "engine/Crc32.h"
#include "engine/BackgroundWorker.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/render/PngEncoder.h"

namespace garage {

namespace fs = std::filesystem;

Garage* Garage::shared = nullptr;

namespace {

constexpr const char* kRecord = ".car";
constexpr const char* kWhole = ".png";
constexpr const char* kLook = "-look.png";
constexpr int kRowsPerSlice = 45;   // a slice of encoding stays well under a millisecond or two

std::string utcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// "000012.car" -> 12, "1000000.car" -> 1000000; -1 for any other name. One name per number: six digits
// or more, no leading zero past six ("0000012.car" is not car 12's), at most kLargestNumber.
int numberOf(const std::string& name, const char* suffix) {
    const size_t suffixSize = std::strlen(suffix);
    if (name.size() < 6 + suffixSize || name.size() > 9 + suffixSize || !name.ends_with(suffix)) return -1;
    const char* end = name.data() + name.size() - suffixSize;
    if (end - name.data() > 6 && name[0] == '0') return -1;
    unsigned n = 0;
    auto [ptr, ec] = std::from_chars(name.data(), end, n);
    return ec == std::errc() && ptr == end && n <= unsigned(Garage::kLargestNumber) ? int(n) : -1;
}

// The size a PNG says it has, read from its header before anything is decoded: a small file can claim a
// picture of gigabytes.
bool isKeptPictureSize(const std::string& png) {
    int w = 0, h = 0, channels = 0;
    return stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), int(png.size()), &w, &h, &channels) &&
           w == Garage::kPictureWidth && h == Garage::kPictureHeight;
}

}  // namespace

// A save in slices: compose the whole car one layer at a time, then its look, encode both a few rows
// at a time, then write the three files in one go.
struct Garage::SaveJob {
    CarToKeep car;
    PortraitPainter whole, look;
    std::unique_ptr<engine::render::PngEncoder> wholePng, lookPng;
    std::string wholeBytes, lookBytes;
    bool written = false;

    explicit SaveJob(CarToKeep c)
        : car(std::move(c)),
          whole(std::move(car.whole), {kPortraitArea, kPictureWidth, kPictureHeight}),
          look(std::move(car.look), {kPortraitArea, kPictureWidth, kPictureHeight}) {}

    // One slice of work short of the writing; true once only the writing is left.
    bool prepare() {
        if (!whole.done()) return whole.step(), false;
        if (!look.done()) return look.step(), false;
        if (!wholePng) wholePng = std::make_unique<engine::render::PngEncoder>(whole.pixels().data(), whole.width(), whole.height());
        if (!wholePng->done()) {
            if (wholePng->step(kRowsPerSlice)) wholeBytes = wholePng->takeBytes();
            return false;
        }
        if (!lookPng) lookPng = std::make_unique<engine::render::PngEncoder>(look.pixels().data(), look.width(), look.height());
        if (!lookPng->done()) {
            if (lookPng->step(kRowsPerSlice)) lookBytes = lookPng->takeBytes();
            return false;
        }
        return true;
    }
};

struct Garage::Shared {
    std::mutex mutex;
    Garage* garage = nullptr;                    // null once the garage is gone
    std::deque<std::unique_ptr<SaveJob>> jobs;   // OverFrames: oldest first
    std::vector<std::pair<bool, std::string>> outcomes;   // (kept, log text) not yet logged
    bool sliceQueued = false;
};

Garage::Saving Garage::defaultSaving() {
#if defined(CARWASH_NO_THREADS) || (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
    return Saving::OverFrames;
#else
    return Saving::OnWorker;
#endif
}

fs::path Garage::folderBeside(const fs::path& prefsFile) {
    fs::path dir = prefsFile.parent_path();
    return (dir.empty() ? fs::path(".") : dir) / "garage";
}

Garage::Garage(fs::path folder, engine::Log& log, engine::MainThreadQueue& mainThread, Saving saving)
    : folder_(std::move(folder)), log_(log), mainThread_(mainThread), saving_(saving), shared_(std::make_shared<Shared>()) {
    shared_->garage = this;
    if (saving_ == Saving::OnWorker) worker_ = std::make_unique<engine::BackgroundWorker>();
}

// The engine may be gone already (the app's garage lives until the next one is opened or the process
// ends), so closing finishes the saves without touching the log or the main-thread queue.
Garage::~Garage() {
    closing_ = true;
    finishSaving();
    worker_.reset();
    std::lock_guard lock(shared_->mutex);
    shared_->garage = nullptr;
    if (shared == this) shared = nullptr;
}

fs::path Garage::file(int number, const char* suffix) const {
    char name[16];
    std::snprintf(name, sizeof name, "%06d", number);
    return folder_ / (name + std::string(suffix));
}

void Garage::finishJob(SaveJob& job) {
    while (!job.prepare()) {
    }
    std::string problem;
    const GarageRecord& r = job.car.record;
    std::pair<bool, std::string> outcome =
        writeCar(job, problem)
            ? std::pair{true, "Garage: kept car " + std::to_string(r.car) + " as number " + std::to_string(r.number)}
            : std::pair{false, "Garage: could not keep the car: " + problem};
    std::lock_guard lock(shared_->mutex);
    shared_->outcomes.push_back(std::move(outcome));
}

void Garage::keep(CarToKeep car) {
    car.record.date = utcNow();
    auto job = std::make_unique<SaveJob>(std::move(car));
    if (saving_ == Saving::OnWorker) {
        // The job runs alone on the worker; its outcome is logged from the main loop.
        worker_->post([this, j = std::shared_ptr<SaveJob>(std::move(job))] { finishJob(*j); });
    } else {
        std::lock_guard lock(shared_->mutex);
        shared_->jobs.push_back(std::move(job));
    }
    queueFrameSlice();
}

void Garage::queueFrameSlice() {
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->sliceQueued) return;
        shared_->sliceQueued = true;
    }
    std::weak_ptr<Shared> weak = shared_;
    mainThread_.post([weak] {
        auto s = weak.lock();
        if (!s) return;
        Garage* g = nullptr;
        {
            std::lock_guard lock(s->mutex);
            s->sliceQueued = false;
            g = s->garage;
        }
        if (g) g->frameSlice();
    });
}

// Main loop, once a frame while saves are pending: one slice of the oldest save (OverFrames), then the
// outcomes so far go to the log. The next slice waits for the next frame.
void Garage::frameSlice() {
    SaveJob* job = nullptr;
    {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->jobs.empty()) job = shared_->jobs.front().get();
    }
    if (job && job->prepare()) {
        finishJob(*job);
        std::lock_guard lock(shared_->mutex);
        shared_->jobs.pop_front();
    }
    // Asked before the outcomes are taken: a save that ends in between is logged by the next slice.
    const bool more = isSaving();
    deliverOutcomes();
    if (more) queueFrameSlice();
}

void Garage::deliverOutcomes() {
    std::vector<std::pair<bool, std::string>> outcomes;
    {
        std::lock_guard lock(shared_->mutex);
        outcomes.swap(shared_->outcomes);
    }
    if (closing_) return;
    bool changed = false;
    for (auto& [kept, text] : outcomes) {
        if (kept) log_.debug(text);
        else log_.error(text);
        changed = changed || kept;
    }
    if (changed && onSaved) onSaved();
}

void Garage::finishSaving() {
    if (worker_) worker_->waitIdle();
    for (;;) {
        std::unique_ptr<SaveJob> job;
        {
            std::lock_guard lock(shared_->mutex);
            if (shared_->jobs.empty()) break;
            job = std::move(shared_->jobs.front());
            shared_->jobs.pop_front();
        }
        finishJob(*job);
    }
    deliverOutcomes();
}

bool Garage::isSaving() const {
    if (worker_ && worker_->busy()) return true;
    std::lock_guard lock(shared_->mutex);
    return !shared_->jobs.empty();
}

bool Garage::servesEngineWith(const engine::Log& log) const { return &log == &log_; }

std::vector<int> Garage::recordNumbers() const {
    std::vector<int> numbers;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const int n = numberOf(it->path().filename().string(), kRecord);
        if (n >= 0) numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Past the highest number in use, the moved-aside cars' included, so a number is never given twice while
// its files are kept.
int Garage::highestNumber() const {
    int highest = 0;
    for (const fs::path& dir : {folder_, folder_ / kDamagedFolder}) {
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            for (const char* suffix : {kRecord, kWhole, kLook}) highest = std::max(highest, numberOf(name, suffix));
        }
    }
    return highest;
}

// The pictures first, the record last: a car exists once its record does.
bool Garage::writeCar(SaveJob& job, std::string& problem) {
    std::lock_guard lock(filesMutex_);
    GarageRecord& r = job.car.record;
    const int highest = highestNumber();
    if (highest >= kLargestNumber) {
        problem = "the car numbers have run out (car " + std::to_string(highest) + " has the last one)";
        return false;
    }
    if (job.wholeBytes.size() > kLargestPicture || job.lookBytes.size() > kLargestPicture) {
        problem = "its picture came out larger than " + std::to_string(kLargestPicture) + " bytes";
        return false;
    }
    r.number = highest + 1;
    r.pictureSize = uint32_t(job.wholeBytes.size());
    r.pictureCrc = engine::crc32(job.wholeBytes);
    r.lookSize = uint32_t(job.lookBytes.size());
    r.lookCrc = engine::crc32(job.lookBytes);
    const std::string record = serializeRecord(r);
    const std::pair<const char*, const std::string*> files[] = {
        {kWhole, &job.wholeBytes}, {kLook, &job.lookBytes}, {kRecord, &record}};
    // A failed save takes out what it wrote itself, and nothing else.
    std::vector<fs::path> written;
    for (const auto& [suffix, bytes] : files) {
        problem = engine::writeFileAtomically(file(r.number, suffix), *bytes);
        if (!problem.empty()) {
            std::error_code ignored;
            for (const fs::path& p : written) fs::remove(p, ignored);
            return false;
        }
        written.push_back(file(r.number, suffix));
    }
    trim();
    return true;
}

void Garage::trim() {
    const std::vector<int> numbers = recordNumbers();
    for (size_t i = 0; i + kMaxCars < numbers.size(); ++i) removeFiles(numbers[i]);
}

void Garage::removeFiles(int number) {
    std::error_code ignored;
    for (const char* suffix : {kRecord, kWhole, kLook}) fs::remove(file(number, suffix), ignored);
}

// Moves every file of the car into the damaged folder as it is; empty, or what failed. Each file moved
// is stamped with the time of the move, which is what the damaged folder's trimming goes by.
std::string Garage::moveAside(int number) {
    const fs::path aside = folder_ / kDamagedFolder;
    std::error_code ec;
    fs::create_directories(aside, ec);
    if (ec) return "cannot make " + aside.string() + ": " + ec.message();
    // A link in its place would take the car out of the garage, and the trimming after it.
    if (!fs::is_directory(fs::symlink_status(aside, ec))) return aside.string() + " is not a folder";
    // The record last: pictures left behind by a move cut short would be taken for a cut-off save's.
    for (const char* suffix : {kWhole, kLook, kRecord}) {
        const fs::path from = file(number, suffix);
        // The link itself, not what it points at: a link to something else is moved like any file.
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        const fs::path to = aside / from.filename();
        fs::rename(from, to, ec);
        if (ec) return "cannot move " + from.filename().string() + ": " + ec.message();
        ::utimensat(AT_FDCWD, to.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
    }
    return {};
}

// Keeps the kMaxDamagedCars cars moved aside last (a tie goes to the higher number, the later save);
// only the garage's own file names are counted and removed.
void Garage::trimDamaged() {
    const fs::path aside = folder_ / kDamagedFolder;
    std::map<int, std::pair<long long, long>> movedAt;   // number -> its newest file's time (s, ns)
    std::error_code ec;
    for (fs::directory_iterator it(aside, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        int n = -1;
        for (const char* suffix : {kRecord, kWhole, kLook}) n = std::max(n, numberOf(name, suffix));
        if (n < 0) continue;
        struct stat st {};
        const std::pair<long long, long> t =
            ::lstat(it->path().c_str(), &st) == 0 ? std::pair<long long, long>(st.st_mtim.tv_sec, st.st_mtim.tv_nsec)
                                                  : std::pair<long long, long>();
        auto [at, added] = movedAt.try_emplace(n, t);
        if (!added) at->second = std::max(at->second, t);
    }
    if (movedAt.size() <= size_t(kMaxDamagedCars)) return;
    std::vector<std::tuple<std::pair<long long, long>, int>> newestFirst;
    for (const auto& [n, t] : movedAt) newestFirst.emplace_back(t, n);
    std::sort(newestFirst.rbegin(), newestFirst.rend());
    for (size_t i = kMaxDamagedCars; i < newestFirst.size(); ++i) {
        const int n = std::get<1>(newestFirst[i]);
        std::error_code ignored;
        for (const char* suffix : {kRecord, kWhole, kLook}) fs::remove(aside / file(n, suffix).filename(), ignored);
        log_.warning("Garage: removed the damaged car " + file(n, kRecord).stem().string() + " from " + aside.string() +
                  ", which keeps the last " + std::to_string(kMaxDamagedCars) + " moved there");
    }
}

// Empty when the record's pictures are whole, else what is wrong; `readFailed` when a picture could not
// be read at all (the system's error, not the file's content).
std::string Garage::verify(const GarageRecord& r, bool& readFailed) const {
    const std::pair<const char*, std::pair<uint32_t, uint32_t>> pictures[] = {
        {kWhole, {r.pictureSize, r.pictureCrc}}, {kLook, {r.lookSize, r.lookCrc}}};
    for (const auto& [suffix, expected] : pictures) {
        const std::string name = file(r.number, suffix).filename().string();
        std::string bytes;
        const engine::FileRead read = engine::readSmallFile(file(r.number, suffix), kLargestPicture, bytes);
        if (!read.ok()) {
            readFailed = read.status == engine::FileRead::Failed;
            return name + ": " + read.why();
        }
        if (bytes.size() != expected.first || engine::crc32(bytes) != expected.second) return name + " is damaged";
        if (!isKeptPictureSize(bytes)) return name + " is not a " + std::to_string(kPictureWidth) + " x " +
                                              std::to_string(kPictureHeight) + " picture";
    }
    return {};
}

std::vector<GarageRecord> Garage::cars() {
    std::lock_guard lock(filesMutex_);
    std::vector<GarageRecord> out;
    std::error_code ec;
    // Pictures without a record and the temporary files of a car's files are what a cut-off save leaves.
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        const bool temporary = name.ends_with(".tmp");
        if (temporary) name.resize(name.size() - 4);
        const int record = numberOf(name, kRecord);
        int n = numberOf(name, kWhole);
        if (n < 0) n = numberOf(name, kLook);
        std::error_code gone;
        if ((temporary && (record >= 0 || n >= 0)) || (n >= 0 && !fs::exists(fs::symlink_status(file(n, kRecord), gone))))
            leftovers.push_back(it->path());
    }
    for (const auto& p : leftovers) fs::remove(p, ec);

    for (int n : recordNumbers()) {
        GarageRecord r;
        r.number = n;
        const std::string name = file(n, kRecord).stem().string();
        std::string text, problem;
        const engine::FileRead read = engine::readSmallFile(file(n, kRecord), kLargestRecord, text);
        bool readFailed = read.status == engine::FileRead::Failed;
        if (!read.ok()) problem = file(n, kRecord).filename().string() + ": " + read.why();
        else problem = parseRecord(text, r);
        if (problem.empty()) problem = verify(r, readFailed);
        if (problem.empty()) {
            out.push_back(r);
            continue;
        }
        if (readFailed) {
            log_.warning("Garage: skipped car " + name + " (" + problem + "), left in place");
            continue;
        }
        const std::string moved = moveAside(n);
        log_.warning("Garage: skipped car " + name + " (" + problem + "), " +
                     (moved.empty() ? "its files moved aside to " + (folder_ / kDamagedFolder).string()
                                    : "left in place: " + moved));
        if (moved.empty()) trimDamaged();
    }
    // A save cut off between its record and the trim leaves one car too many.
    while (out.size() > size_t(kMaxCars)) {
        removeFiles(out.front().number);
        out.erase(out.begin());
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// The picture's pixels, top-down, or empty with a warning line when it is damaged or gone.
std::vector<engine::Rgba8> Garage::decodedPicture(const GarageRecord& car, Picture which, int& w, int& h) {
    const fs::path path = file(car.number, which == Picture::Whole ? kWhole : kLook);
    std::string bytes;
    const engine::FileRead read = engine::readSmallFile(path, kLargestPicture, bytes);
    std::string problem = read.ok() ? std::string() : read.why();
    if (problem.empty() && !isKeptPictureSize(bytes)) problem = "not a picture the garage keeps";
    int channels = 0;
    stbi_uc* pixels = nullptr;
    if (problem.empty()) {
        pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h,
                                       &channels, 4);
        if (!pixels) problem = "damaged";
    }
    if (!pixels) {
        log_.warning("Garage: cannot show " + path.filename().string() + " (" + problem + ")");
        return {};
    }
    std::vector<engine::Rgba8> out(size_t(w) * size_t(h));
    std::memcpy(out.data(), pixels, out.size() * 4);
    stbi_image_free(pixels);
    return out;
}

engine::TexturePtr Garage::picture(const GarageRecord& car, Picture which) {
    int w = 0, h = 0;
    const std::vector<engine::Rgba8> pixels = decodedPicture(car, which, w, h);
    if (pixels.empty()) return nullptr;
    const fs::path path = file(car.number, which == Picture::Whole ? kWhole : kLook);
    auto texture = std::make_shared<engine::Texture>(w, h, "garage/" + path.stem().string());
    // PNG rows run top-down, texture rows bottom-up.
    for (int y = 0; y < h; ++y)
        std::memcpy(texture->row(h - 1 - y), pixels.data() + size_t(y) * size_t(w), size_t(w) * 4);
    texture->apply();
    return texture;
}

std::string Garage::pictureToKeep(const GarageRecord& car) {
    int w = 0, h = 0;
    std::vector<engine::Rgba8> pixels = decodedPicture(car, Picture::Whole, w, h);
    if (pixels.empty()) return {};
    // Over a soft sky that pales toward a floor, with a shadow under the wheels: a picture that looks
    // finished in any viewer, where a see-through one shows on black or a chequerboard.
    const engine::Color top = engine::Color::rgba8(170, 222, 255), low = engine::Color::rgba8(238, 248, 255);
    const engine::Color floor = engine::Color::rgba8(214, 232, 214), shadow = engine::Color::rgba8(60, 80, 60);
    const float floorFrom = float(h) * 0.76f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color back = float(y) < floorFrom ? engine::Color::lerp(top, low, float(y) / floorFrom) : floor;
            const float dx = (float(x) - float(w) * 0.5f) / (float(w) * 0.40f);
            const float dy = (float(y) - float(h) * 0.80f) / (float(h) * 0.06f);
            const float shade = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f) * 0.35f;
            back = engine::Color::lerp(back, shadow, shade);
            engine::Rgba8& p = pixels[size_t(y) * size_t(w) + size_t(x)];
            const float a = float(p.a) / 255.0f;
            const engine::Color over{float(p.r) / 255.0f, float(p.g) / 255.0f, float(p.b) / 255.0f, 1.0f};
            engine::Color c = engine::Color::lerp(back, over, a);
            c.a = 1.0f;
            p = engine::toRgba8(c);
        }
    engine::render::PngEncoder encoder(pixels.data(), w, h);
    while (!encoder.step(h)) {
    }
    return encoder.takeBytes();
}

void Garage::remove(int number) {
    {
        std::lock_guard lock(filesMutex_);
        removeFiles(number);
    }
    if (onSaved) onSaved();
}

void Garage::removeAll() {
    finishSaving();
    {
        std::lock_guard lock(filesMutex_);
        for (int n : recordNumbers()) removeFiles(n);
    }
    if (onSaved) onSaved();
}

}  // namespace garage
