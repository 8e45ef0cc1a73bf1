#pragma once
// The garage: every car a child finished, kept on the device in the game's data folder beside the
// settings. Each car is three files named by its number: the record (NNNNNN.car), the whole car as it
// drove off (NNNNNN.png) and its paint and sticker alone (NNNNNN-look.png). Each file is written
// atomically and the record last, so a save cut off at any point leaves the garage as it was before it.
// At most kMaxCars are kept: the oldest goes. A car whose files cannot be read is moved aside whole into
// the folder's "damaged" folder, which keeps the last few moved there. Only one running copy of the game uses a garage (the app
// holds a lock on the settings folder), so a file the listing does not expect is a cut-off save's.
//
// Saving never holds up a frame: the layers are gathered on the main thread, then composed, encoded and
// written on an idle-priority worker thread, or, where there are no threads (the browser build), a
// small slice each frame through the main-thread queue. Both ways are always built; tests run both.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"
#include "garage/CarPortrait.h"
#include "garage/GarageRecord.h"

namespace engine {
class Log;
class MainThreadQueue;
class BackgroundWorker;
}  // namespace engine

namespace garage {

// What is kept of one finished car, taken at the look hand-off.
struct CarToKeep {
    GarageRecord record;               // car, colour, sticker, tyres; the rest is filled in by the save
    std::vector<PortraitLayer> whole;  // every layer of the car as the final drive shows it
    std::vector<PortraitLayer> look;   // the paint and sticker layers only
};

enum class Picture { Whole, Look };

class Garage {
public:
    static constexpr int kMaxCars = 24;
    static constexpr int kPictureWidth = 640, kPictureHeight = 360;
    // The world rectangle of a car's layer pictures (9.6 x 5.4 units round its middle): the portrait.
    static constexpr engine::Rect kPortraitArea{-4.8f, -2.7f, 9.6f, 5.4f};
    // The most a kept file can hold: a record is a few short lines; a picture is one the save wrote, and
    // a 640 x 360 PNG, even one that did not compress at all, stays under 1 MiB. Larger is not ours.
    static constexpr size_t kLargestRecord = 4096;
    static constexpr size_t kLargestPicture = size_t(1) << 20;
    // Names are the number with six digits or more ("000012", after "999999" comes "1000000"); past this
    // one a car cannot be numbered, and the save says so and keeps nothing.
    static constexpr int kLargestNumber = 999'999'999;
    // Where the files of a car that cannot be read are moved, inside the garage folder. It keeps the cars
    // moved there last, at most kMaxDamagedCars: the one before goes, with a log line, so a file damaged
    // again and again cannot fill the device.
    static constexpr const char* kDamagedFolder = "damaged";
    static constexpr int kMaxDamagedCars = 8;

    enum class Saving { OnWorker, OverFrames };
    // OverFrames in a build without threads (CARWASH_NO_THREADS, or the browser without pthreads), else
    // OnWorker.
    static Saving defaultSaving();
    // The garage folder beside a settings file.
    static std::filesystem::path folderBeside(const std::filesystem::path& prefsFile);

    // `log` and `mainThread` are the engine's: results and failures of a save are logged from the main loop.
    Garage(std::filesystem::path folder, engine::Log& log, engine::MainThreadQueue& mainThread, Saving saving);
    // Finishes the saves still running.
    ~Garage();
    Garage(const Garage&) = delete;
    Garage& operator=(const Garage&) = delete;

    // The running game's garage, opened by the app at start-up; null where none is open (a bare engine
    // in a test), and then nothing is kept. Cleared when that garage closes.
    static Garage* shared;

    // Runs on the main loop after the garage's files changed (a car kept or taken out): the browser build
    // copies its storage folder out to the browser's storage here, as it does after the settings change.
    std::function<void()> onSaved;

    // Hands a car over; returns at once.
    void keep(CarToKeep car);
    // Completes every pending save now, on this thread or by waiting for the worker (before taking
    // every car out, and when the garage closes).
    void finishSaving();
    bool isSaving() const;

    // The kept cars, newest first. A car with a damaged, missing or over-large file is left out with one
    // warning line and its files are moved aside (kDamagedFolder); one that could not be read this time
    // (a read error) is left out and left in place. Leftovers of a cut-off save are removed quietly.
    std::vector<GarageRecord> cars();
    // The car's picture, decoded; null (with a warning line) if it is damaged or gone.
    engine::TexturePtr picture(const GarageRecord& car, Picture which);
    // The whole car as it drove off, on a soft backdrop, as a PNG for the user to keep outside the game;
    // empty (with a warning line) if its picture is damaged or gone.
    std::string pictureToKeep(const GarageRecord& car);
    void remove(int number);
    void removeAll();

    // The garage belongs to the engine with this log (a garage left from an earlier engine does not).
    bool servesEngineWith(const engine::Log& log) const;
    const std::filesystem::path& folder() const { return folder_; }
    Saving saving() const { return saving_; }

private:
    struct SaveJob;
    struct Shared;
    void finishJob(SaveJob& job);
    void queueFrameSlice();
    void frameSlice();
    void deliverOutcomes();
    bool writeCar(SaveJob& job, std::string& problem);
    void trim();
    void removeFiles(int number);
    std::string moveAside(int number);
    void trimDamaged();
    int highestNumber() const;
    std::filesystem::path file(int number, const char* suffix) const;
    std::vector<int> recordNumbers() const;
    std::string verify(const GarageRecord& r, bool& readFailed) const;
    std::vector<engine::Rgba8> decodedPicture(const GarageRecord& car, Picture which, int& w, int& h);

    std::filesystem::path folder_;
    engine::Log& log_;
    engine::MainThreadQueue& mainThread_;
    Saving saving_;
    bool closing_ = false;
    mutable std::mutex filesMutex_;   // the folder: a save writing while the scene lists or removes
    std::shared_ptr<Shared> shared_;  // what a posted frame slice may still reach after the garage is gone
    std::unique_ptr<engine::BackgroundWorker> worker_;
};

}  // namespace garage
