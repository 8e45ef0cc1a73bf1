#include "garage/Garage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <set>

#include "engine/AtomicFile.h"
#include "engine/Crc32.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/render/PngEncoder.h"
#include "garage/GarageRecord.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using garage::Garage;
using garage::PortraitLayer;

engine::TexturePtr solid(int w, int h, engine::Rgba8 colour) {
    auto t = std::make_shared<engine::Texture>(w, h);
    for (int i = 0; i < w * h; ++i) t->data()[i] = colour;
    return t;
}

PortraitLayer layer(engine::TexturePtr t, engine::Vec2 at, int order) {
    PortraitLayer l;
    l.rect = {0, 0, t->width(), t->height()};
    l.texture = std::move(t);
    l.at = at;
    l.order = order;
    return l;
}

// A stand-in car: a grey body over the whole portrait, a coloured panel on its left half and a dark
// tyre at the bottom right; `car` and `colour` go into the record.
garage::CarToKeep testCar(int car, engine::Rgba8 colour) {
    garage::CarToKeep c;
    c.record.car = car;
    c.record.colour = car;
    c.record.sticker = 1;
    c.record.tyres = 2;
    c.whole.push_back(layer(solid(960, 540, {200, 200, 200, 255}), {0, 0}, 0));
    c.whole.push_back(layer(solid(480, 540, colour), {-2.4f, 0}, 1));
    c.whole.push_back(layer(solid(100, 100, {30, 30, 30, 255}), {3, -2}, 5));
    c.look.push_back(layer(solid(480, 540, colour), {-2.4f, 0}, 1));
    return c;
}

class GarageTest : public ::testing::Test {
protected:
    fs::path folder() const { return dir_ / "garage"; }

    testsupport::TempFolder dir_{"garage-test"};
    engine::Log log_;
    engine::LogRecorder rec_{log_};
    engine::MainThreadQueue queue_;
};

engine::Rgba8 probe(const engine::Texture& t, float fx, float fy) {
    return t.row(int(fy * float(t.height())))[int(fx * float(t.width()))];
}

const std::pair<const char*, Garage::Saving> kModes[] = {{"worker", Garage::Saving::OnWorker},
                                                         {"over frames", Garage::Saving::OverFrames}};

TEST_F(GarageTest, KeptCarsComeBackNewestFirstWithTheirPictures) {
    for (auto [name, saving] : kModes) {
        SCOPED_TRACE(name);
        fs::remove_all(folder());
        {
            Garage garage(folder(), log_, queue_, saving);
            garage.keep(testCar(3, {40, 90, 230, 255}));
            garage.keep(testCar(7, {240, 60, 50, 255}));
            EXPECT_TRUE(garage.isSaving());
            // Frames go on while the cars are saved; a frame does a slice at most.
            for (int frame = 0; frame < 400 && garage.isSaving(); ++frame) {
                queue_.drain([](const char* what) { FAIL() << what; });
                if (saving == Garage::Saving::OnWorker) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            garage.finishSaving();
            EXPECT_TRUE(rec_.contains("Garage: kept car 3 as number 1"));
            EXPECT_TRUE(rec_.contains("Garage: kept car 7 as number 2"));
        }
        rec_.clear();
        Garage again(folder(), log_, queue_, saving);
        const auto cars = again.cars();
        ASSERT_EQ(cars.size(), 2u);
        EXPECT_EQ(cars[0].car, 7);
        EXPECT_EQ(cars[1].car, 3);
        EXPECT_EQ(cars[1].sticker, 1);
        EXPECT_EQ(cars[1].tyres, 2);
        EXPECT_EQ(cars[1].date.size(), std::string("2026-12-23T20:12:31Z").size());

        auto whole = again.picture(cars[0], garage::Picture::Whole);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->width(), Garage::kPictureWidth);
        EXPECT_EQ(whole->height(), Garage::kPictureHeight);
        EXPECT_EQ(probe(*whole, 0.25f, 0.5f), (engine::Rgba8{240, 60, 50, 255}));   // the panel
        EXPECT_EQ(probe(*whole, 0.75f, 0.5f), (engine::Rgba8{200, 200, 200, 255})); // the body
        EXPECT_EQ(probe(*whole, 0.8125f, 0.13f), (engine::Rgba8{30, 30, 30, 255})); // the tyre, over the body
        auto look = again.picture(cars[1], garage::Picture::Look);
        ASSERT_TRUE(look);
        EXPECT_EQ(probe(*look, 0.25f, 0.5f), (engine::Rgba8{40, 90, 230, 255}));
        EXPECT_EQ(probe(*look, 0.75f, 0.5f).a, 0);
        EXPECT_TRUE(rec_.lines().empty());
    }
}

TEST_F(GarageTest, TheTwentyFifthCarDropsTheOldest) {
    Garage garage(folder(), log_, queue_, Garage::Saving::OnWorker);
    for (int i = 0; i < Garage::kMaxCars + 1; ++i) garage.keep(testCar(i % 10, {uint8_t(i * 10), 0, 0, 255}));
    garage.finishSaving();
    const auto cars = garage.cars();
    ASSERT_EQ(cars.size(), size_t(Garage::kMaxCars));
    EXPECT_EQ(cars.front().number, Garage::kMaxCars + 1);
    EXPECT_EQ(cars.back().number, 2);   // number 1 is gone, files and all
    EXPECT_FALSE(fs::exists(folder() / "000001.car"));
    EXPECT_FALSE(fs::exists(folder() / "000001.png"));
    EXPECT_FALSE(fs::exists(folder() / "000001-look.png"));

    garage.remove(cars[3].number);
    EXPECT_EQ(garage.cars().size(), size_t(Garage::kMaxCars - 1));
    garage.removeAll();
    EXPECT_TRUE(garage.cars().empty());
    EXPECT_TRUE(fs::is_empty(folder()));
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// A real PNG of w x h (grey), as the save would encode it.
std::string png(int w, int h) {
    std::vector<engine::Rgba8> pixels(size_t(w) * size_t(h), engine::Rgba8{128, 128, 128, 255});
    engine::render::PngEncoder encoder(pixels.data(), w, h);
    while (!encoder.step(64)) {
    }
    return encoder.takeBytes();
}

// The same PNG with a header that claims another size (and the header's checksum to match).
std::string claimingSize(std::string file, uint32_t w, uint32_t h) {
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + size_t(i)] = char(v >> (24 - 8 * i));
    };
    put(16, w);
    put(20, h);
    put(29, engine::crc32(std::string_view(file).substr(12, 17)));
    return file;
}

// Replaces car 2's whole picture and rewrites its record to match, as a hand-made car would.
void replacePictureOfCar2(const fs::path& dir, const std::string& bytes) {
    writeFile(dir / "000002.png", bytes);
    garage::GarageRecord r;
    ASSERT_EQ(garage::parseRecord(readFile(dir / "000002.car"), r), "");
    r.pictureSize = uint32_t(bytes.size());
    r.pictureCrc = engine::crc32(bytes);
    writeFile(dir / "000002.car", garage::serializeRecord(r));
}

TEST_F(GarageTest, ACarThatCannotBeReadIsMovedAsideWholeWithOneLine) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"record cut short", [&](const fs::path& d) { writeFile(d / "000002.car", readFile(d / "000002.car").substr(0, 30)); },
         "truncated"},
        {"record edited", [&](const fs::path& d) {
             std::string s = readFile(d / "000002.car");
             s[s.find("\ncar ") + 5] = '9';
             writeFile(d / "000002.car", s);
         }, "checksum mismatch"},
        {"record empty", [&](const fs::path& d) { writeFile(d / "000002.car", ""); }, "unknown header"},
        {"picture missing", [&](const fs::path& d) { fs::remove(d / "000002.png"); }, "000002.png: no such file"},
        {"look missing", [&](const fs::path& d) { fs::remove(d / "000002-look.png"); }, "000002-look.png: no such file"},
        {"picture cut short", [&](const fs::path& d) { writeFile(d / "000002.png", readFile(d / "000002.png").substr(0, 500)); },
         "000002.png is damaged"},
        {"picture byte changed", [&](const fs::path& d) {
             std::string s = readFile(d / "000002.png");
             s[s.size() / 2] ^= 0x40;
             writeFile(d / "000002.png", s);
         }, "000002.png is damaged"},
        // Files the game never writes: each is refused from its size or kind, before any of it is read.
        {"record linked to /dev/zero", [&](const fs::path& d) {
             fs::remove(d / "000002.car");
             fs::create_symlink("/dev/zero", d / "000002.car");
         }, "000002.car: not a plain file"},
        {"picture linked to /dev/zero", [&](const fs::path& d) {
             fs::remove(d / "000002.png");
             fs::create_symlink("/dev/zero", d / "000002.png");
         }, "000002.png: not a plain file"},
        {"look a pipe", [&](const fs::path& d) {
             fs::remove(d / "000002-look.png");
             ASSERT_EQ(::mkfifo((d / "000002-look.png").c_str(), 0600), 0);
         }, "000002-look.png: not a plain file"},
        {"picture a folder", [&](const fs::path& d) {
             fs::remove(d / "000002.png");
             fs::create_directory(d / "000002.png");
         }, "000002.png: not a plain file"},
        {"record a sparse 3 GB file", [&](const fs::path& d) { fs::resize_file(d / "000002.car", uintmax_t(3) << 30); },
         "000002.car: larger than 4096 bytes"},
        {"picture a sparse 3 GB file", [&](const fs::path& d) { fs::resize_file(d / "000002.png", uintmax_t(3) << 30); },
         "000002.png: larger than 1048576 bytes"},
        // Small files whose header claims a picture of another size, with records to match.
        {"picture of 16384 x 16384", [&](const fs::path& d) { replacePictureOfCar2(d, claimingSize(png(64, 36), 16384, 16384)); },
         "000002.png is not a 640 x 360 picture"},
        {"picture of 64 x 36", [&](const fs::path& d) { replacePictureOfCar2(d, png(64, 36)); },
         "000002.png is not a 640 x 360 picture"},
    };
    // Three good cars, saved once and copied in for each case.
    const fs::path good = dir_ / "good";
    {
        Garage garage(good, log_, queue_, Garage::Saving::OnWorker);
        for (int car : {1, 2, 3}) garage.keep(testCar(car, {0, 200, 0, 255}));
        garage.finishSaving();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder());
        fs::copy(good, folder());
        Garage garage(folder(), log_, queue_, Garage::Saving::OnWorker);
        rec_.clear();
        c.damage(folder());
        std::vector<std::pair<std::string, uintmax_t>> damaged;   // name, size (0 for what is not a plain file)
        for (const auto& entry : fs::directory_iterator(folder())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("000002"))
                damaged.emplace_back(name, entry.is_regular_file() && !entry.is_symlink() ? entry.file_size() : 0);
        }

        const auto cars = garage.cars();
        ASSERT_EQ(cars.size(), 2u);
        EXPECT_EQ(cars[0].number, 3);
        EXPECT_EQ(cars[1].number, 1);
        ASSERT_EQ(rec_.lines().size(), 1u);
        EXPECT_EQ(rec_.lines()[0].level, engine::LogLevel::Warning);
        const std::string& line = rec_.lines()[0].text;
        EXPECT_TRUE(line.starts_with("Garage: skipped car 000002 (")) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find("moved aside"), std::string::npos) << line;
        // Moved aside whole, as it was: nothing of the car is lost, and it is reported once.
        for (const auto& [name, size] : damaged) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(present(folder() / name));
            EXPECT_TRUE(present(folder() / Garage::kDamagedFolder / name));
            if (size) {
                EXPECT_EQ(fs::file_size(folder() / Garage::kDamagedFolder / name), size);
            }
        }
        EXPECT_EQ(garage.cars().size(), 2u);
        EXPECT_EQ(rec_.lines().size(), 1u);
        EXPECT_TRUE(garage.picture(cars[0], garage::Picture::Whole));
    }
}

// However often a car is damaged, the damaged folder keeps only the cars moved there last: the one moved
// now stays (an old car too), the one moved there longest ago goes, with a line.
TEST_F(GarageTest, TheDamagedFolderKeepsTheCarsMovedThereLast) {
    const fs::path aside = folder() / Garage::kDamagedFolder;
    const auto numbered = [](int n) {
        char name[16];
        std::snprintf(name, sizeof name, "%06d", n);
        return std::string(name);
    };
    const auto damagedCars = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(aside))
            if (e.path().extension() == ".car") names.insert(e.path().stem().string());
        return names;
    };
    const auto damage = [&](int n) {
        std::string s = readFile(folder() / (numbered(n) + ".png"));
        s[s.size() / 2] ^= 0x40;
        writeFile(folder() / (numbered(n) + ".png"), s);
    };
    const auto removedLine = [&](int n) {
        return rec_.contains("Garage: removed the damaged car " + numbered(n) + " from " + aside.string());
    };
    const int most = Garage::kMaxDamagedCars;
    Garage garage(folder(), log_, queue_, Garage::Saving::OnWorker);
    garage.keep(testCar(0, {0, 200, 0, 255}));   // number 1, whole until the end
    // Cars 2, 3, ... each damaged once it is kept.
    for (int n = 2; n < most + 5; ++n) {
        SCOPED_TRACE(n);
        garage.keep(testCar(1, {200, 0, 0, 255}));
        garage.finishSaving();
        damage(n);
        rec_.clear();
        ASSERT_EQ(garage.cars().size(), 1u);
        const auto kept = damagedCars();
        EXPECT_EQ(kept.size(), size_t(std::min(n - 1, most)));
        EXPECT_TRUE(kept.count(numbered(n)));
        EXPECT_EQ(removedLine(n - most), n - 1 > most);
        EXPECT_FALSE(kept.count(numbered(n - most)));
    }
    // All moved there an hour ago; now the oldest car is damaged, and stays, where the lowest number
    // of the others goes.
    const int lowest = 5;   // the cars left are 5 and on
    for (const auto& e : fs::directory_iterator(aside))
        fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    damage(1);
    rec_.clear();
    EXPECT_TRUE(garage.cars().empty());
    const auto kept = damagedCars();
    EXPECT_EQ(kept.size(), size_t(most));
    EXPECT_TRUE(kept.count(numbered(1)));
    EXPECT_FALSE(kept.count(numbered(lowest)));
    EXPECT_TRUE(removedLine(lowest));
    EXPECT_EQ(std::distance(fs::directory_iterator(aside), fs::directory_iterator()), 3 * most);
}

// A damaged folder that is a link to somewhere else is not followed: the car stays where it is.
TEST_F(GarageTest, ADamagedFolderThatIsALinkIsNotFollowed) {
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directories(elsewhere);
    Garage garage(folder(), log_, queue_, Garage::Saving::OnWorker);
    garage.keep(testCar(1, {0, 200, 0, 255}));
    garage.finishSaving();
    fs::create_directory_symlink(elsewhere, folder() / Garage::kDamagedFolder);
    writeFile(folder() / "000001.png", "not a picture");
    rec_.clear();
    EXPECT_TRUE(garage.cars().empty());
    EXPECT_TRUE(rec_.contains("left in place: " + (folder() / Garage::kDamagedFolder).string() + " is not a folder"));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_TRUE(present(folder() / "000001.car"));
}

// Pictures the save writes fit under the cap the garage reads with, however little they compress (zlib
// stores what it cannot shrink: a 640 x 360 picture stays under 923 kB).
TEST_F(GarageTest, AnIncompressiblePictureStillComesBack) {
    std::mt19937 random(7);
    auto noise = std::make_shared<engine::Texture>(960, 540);
    for (int i = 0; i < 960 * 540; ++i)
        noise->data()[i] = {uint8_t(random()), uint8_t(random()), uint8_t(random()), 255};
    garage::CarToKeep car = testCar(4, {0, 0, 255, 255});
    car.whole.push_back(layer(noise, {0, 0}, 9));
    car.look.push_back(layer(noise, {0, 0}, 9));
    Garage garage(folder(), log_, queue_, Garage::Saving::OverFrames);
    garage.keep(std::move(car));
    garage.finishSaving();
    EXPECT_GT(fs::file_size(folder() / "000001.png"), Garage::kLargestPicture / 2);
    const auto cars = garage.cars();
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_TRUE(garage.picture(cars[0], garage::Picture::Whole));
    EXPECT_TRUE(garage.picture(cars[0], garage::Picture::Look));
    EXPECT_TRUE(rec_.lines().size() == 1 && rec_.lines()[0].level == engine::LogLevel::Debug) << rec_.lines().back().text;
}

TEST_F(GarageTest, NumbersGoOnPastSixDigitsAndASaveThatCannotBeNumberedLosesNothing) {
    Garage garage(folder(), log_, queue_, Garage::Saving::OverFrames);
    auto renumber = [&](const std::string& from, const std::string& to) {
        for (const char* suffix : {".car", ".png", "-look.png"}) fs::rename(folder() / (from + suffix), folder() / (to + suffix));
    };
    garage.keep(testCar(5, {1, 2, 3, 255}));
    garage.finishSaving();
    renumber("000001", "999999");
    garage.keep(testCar(6, {1, 2, 3, 255}));
    garage.keep(testCar(7, {1, 2, 3, 255}));
    garage.finishSaving();
    EXPECT_TRUE(rec_.containsExact("Garage: kept car 6 as number 1000000"));
    EXPECT_TRUE(rec_.containsExact("Garage: kept car 7 as number 1000001"));
    auto listed = [&] {
        std::vector<std::pair<int, int>> out;   // number, car
        for (const auto& r : garage.cars()) out.emplace_back(r.number, r.car);
        return out;
    };
    EXPECT_EQ(listed(), (std::vector<std::pair<int, int>>{{1000001, 7}, {1000000, 6}, {999999, 5}}));

    // The very last number taken: the next save fails plainly and every car stays.
    renumber("1000001", "999999999");
    rec_.clear();
    garage.keep(testCar(8, {1, 2, 3, 255}));
    garage.finishSaving();
    ASSERT_EQ(rec_.lines().size(), 1u);
    EXPECT_EQ(rec_.lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(rec_.lines()[0].text.starts_with("Garage: could not keep the car: the car numbers have run out"))
        << rec_.lines()[0].text;
    EXPECT_EQ(listed(), (std::vector<std::pair<int, int>>{{999999999, 7}, {1000000, 6}, {999999, 5}}));
    for (const auto& car : garage.cars()) EXPECT_TRUE(garage.picture(car, garage::Picture::Whole));
}

// The child keeps cars as fast as it can and reports each finished save on the pipe. It saves on its
// own thread (finishSaving does the slices there): the files are written the same way as on the worker,
// and the idle-priority worker could starve on a busy machine and make the rounds endless.
[[noreturn]] void keepUntilKilled(const fs::path& folder, int reportFd) {
    engine::Log quiet;
    engine::MainThreadQueue queue;
    Garage garage(folder, quiet, queue, Garage::Saving::OverFrames);
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int n = 0; std::chrono::steady_clock::now() < giveUpAt; ++n) {
        garage.keep(testCar(n % 10, {uint8_t(n), 100, 200, 255}));
        garage.finishSaving();
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) break;
    }
    ::_exit(0);
}

TEST_F(GarageTest, KilledWhileSavingLeavesAWholeGarage) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A save takes from tens of milliseconds to far more on a loaded machine: the kills spread over
    // about three saves of this machine, so most land inside one and some saves still finish.
    const auto before = std::chrono::steady_clock::now();
    {
        Garage timing(dir_ / "timing", log_, queue_, Garage::Saving::OverFrames);
        timing.keep(testCar(0, {1, 2, 3, 255}));
        timing.finishSaving();
    }
    rec_.clear();
    const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before);
    // At most a second a round, however slow the machine: the test must end well inside its time limit.
    std::uniform_int_distribution<int> killAfterMicroseconds(0, int(std::min<long long>(3 * oneSave.count(), 1000000)));
    size_t kept = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            keepUntilKilled(folder(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        ::usleep(static_cast<useconds_t>(killAfterMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        size_t finished = 0;
        for (int n = 0; ::read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) ++finished;
        ::close(pipeFds[0]);

        Garage garage(folder(), log_, queue_, Garage::Saving::OnWorker);
        const auto cars = garage.cars();
        ASSERT_TRUE(rec_.lines().empty()) << rec_.lines()[0].text;
        // Every save reported finished is there (up to the limit), and the one cut off is there or not.
        const size_t expected = std::min(kept + finished, size_t(Garage::kMaxCars));
        ASSERT_TRUE(cars.size() == expected || cars.size() == std::min(expected + 1, size_t(Garage::kMaxCars)))
            << cars.size() << " cars, expected " << expected;
        for (const auto& car : cars) ASSERT_TRUE(garage.picture(car, garage::Picture::Whole));
        ASSERT_TRUE(rec_.lines().empty()) << rec_.lines()[0].text;
        kept = cars.size();
    }
    // Saves are slow on a loaded machine: ask only that some got done at all.
    EXPECT_GT(kept, 0u) << "the child never finished a save: the kills did not land during saves";
}

}  // namespace
