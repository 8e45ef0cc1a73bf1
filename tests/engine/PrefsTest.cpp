/*
 * Drives the settings store through its public calls and judges it by the bytes left on disk and
 * the lines it logs. The usual path is to fill one store, open a second one on the same file and
 * compare all() of the two, since whatever the second one knows must have come from disk. The
 * fixture supplies the folder, the log and a recorder, and the recorder's line count shows whether
 * a step was silent or reported exactly once. The crash test extends this across processes: a
 * forked child writes numbered values until it is killed, and the parent reloads the file and
 * works out what it must hold.
 */
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>

#include "engine/Log.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;

// Binary mode keeps bytes exact for the backup comparison. A file that cannot be opened reads as
// an empty string, so this alone does not tell a missing file from an empty one.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// += appends to the file name without a separator and keeps the extension: "prefs.txt" with ".tmp"
// becomes "prefs.txt.tmp". The / operator would name a child of the file instead.
fs::path withSuffix(fs::path file, const char* suffix) { return file += suffix; }

class PrefsTest : public ::testing::Test {
protected:
    testsupport::TempFolder dir_{"prefs-test"};
    engine::Log log_;
    // Must stay declared after log_: members are built in this order, and the recorder is given
    // the log at construction.
    engine::LogRecorder rec_{log_};
};

TEST_F(PrefsTest, ValuesSurviveIntoASecondStore) {
    // The data folder does not exist on a first start; the first write makes it.
    const fs::path file = dir_ / "share" / "carwash" / "prefs.txt";
    // The awkward keys test the line format: an empty key, spaces at both ends, a carriage return,
    // a byte that is not valid UTF-8. The key with a zero byte needs its explicit length of 10, as
    // a plain literal would end at "zero".
    const Values expected = {
        {"AppConstant", 1},
        {"selected car", -1},
        {"lowest", INT_MIN},
        {"highest", INT_MAX},
        {"", 42},
        {"  tabs\tcarriage\rreturn = spaces  ", 7},
        {std::string("zero\0byte\xff", 10), 8},
        {"end 1 00000000", 5},  // looks like the file's last line
    };
    {
        engine::Prefs prefs(log_);
        EXPECT_TRUE(prefs.open(file));
        for (const auto& [key, value] : expected) prefs.setInt(key, value);
        // Overwriting and deleting must show in the file too: the last value wins, and the deleted
        // key must not come back in the second store.
        prefs.setInt("selected car", 3);
        prefs.setInt("selected car", -1);
        prefs.setInt("AppConstant.npa", 1);
        prefs.deleteKey("AppConstant.npa");
        EXPECT_EQ(prefs.all(), expected);
    }
    engine::Prefs again(log_);
    EXPECT_TRUE(again.open(file));
    EXPECT_EQ(again.all(), expected);
    EXPECT_TRUE(rec_.lines().empty());
    EXPECT_FALSE(fs::exists(withSuffix(file, ".tmp")));
}

TEST_F(PrefsTest, MissingKeysReadAsTheDefault) {
    engine::Prefs prefs(log_);
    // A file that does not exist yet counts as a successful open and logs nothing.
    EXPECT_TRUE(prefs.open(dir_ / "prefs.txt"));
    EXPECT_EQ(prefs.getInt("AppConstant"), 0);
    EXPECT_FALSE(prefs.hasKey("Music"));
    EXPECT_EQ(prefs.getInt("Music", 1), 1);

    prefs.setInt("Music", 0);  // a stored 0 is a value, not a missing key
    EXPECT_TRUE(prefs.hasKey("Music"));
    EXPECT_EQ(prefs.getInt("Music", 1), 0);

    prefs.deleteKey("Music");
    EXPECT_EQ(prefs.getInt("Music", 1), 1);

    engine::Prefs memory(log_);
    memory.openInMemory();
    memory.setInt("Sound", 1);
    EXPECT_EQ(memory.getInt("Sound"), 1);
    EXPECT_EQ(memory.getInt("Music"), 0);
    EXPECT_TRUE(rec_.lines().empty());
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndPlayGoesOnWithDefaults) {
    const fs::path file = dir_ / "prefs.txt";
    const fs::path backup = withSuffix(file, ".damaged");
    {
        engine::Prefs writer(log_);
        writer.open(file);
        writer.setInt("AppConstant", 1);
        writer.setInt("selected car", -1);
        writer.setInt("Sound", 0);
    }
    const std::string good = readFile(file);
    // The cuts below are measured from two landmarks: the end of the header line and the start of
    // the closing "end " line. rfind takes the last match, so an earlier "end " would not be
    // mistaken for the closing line.
    const size_t firstBreak = good.find('\n');
    const size_t trailerAt = good.rfind("end ");
    ASSERT_NE(trailerAt, std::string::npos);

    // Edits a copy, so good stays intact for the other cases. The check is an EXPECT because
    // ASSERT returns without a value, which a lambda returning a string cannot do.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each entry is a whole file that must be refused. firstBreak + 4 keeps the header, its line
    // break and three characters of the first entry. The wrong checksum swaps the last character
    // before the final break for '1' if it was '0', else for '0', so it always differs. The
    // oversized file passes the limit by exactly good.size() bytes.
    const Case cases[] = {
        {"empty file", ""},
        {"cut inside the header", good.substr(0, firstBreak / 2)},
        {"header only", good.substr(0, firstBreak + 1)},
        {"cut inside an entry", good.substr(0, firstBreak + 4)},
        {"cut before the last line", good.substr(0, trailerAt)},
        {"cut inside the last line", good.substr(0, good.size() - 4)},
        {"last line break missing", good.substr(0, good.size() - 1)},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"changed value", replaced("-1 selected car", "-2 selected car")},
        {"wrong checksum", good.substr(0, good.size() - 2) + (good[good.size() - 2] == '0' ? "1\n" : "0\n")},
        {"line after the end", good + "1 extra\n"},
        {"other version", replaced("carwash-prefs 1", "carwash-prefs 2")},
        {"larger than 1048576 bytes", good + std::string(engine::Prefs::kLargestFile, '\n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier backup is already in place, so the check on its bytes below also proves that
        // the newer damaged file replaces it.
        writeFile(backup, "an older backup");
        writeFile(file, c.bytes);

        // A fresh log per case keeps the count of one warning independent of the cases before it.
        engine::Log log;
        engine::LogRecorder rec(log);
        engine::Prefs prefs(log);
        EXPECT_FALSE(prefs.open(file));
        ASSERT_EQ(rec.lines().size(), 1u);
        EXPECT_EQ(rec.lines()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(rec.lines()[0].text.find(file.string()), std::string::npos) << rec.lines()[0].text;
        // This case's name doubles as the text expected in the warning, so the two must change
        // together.
        if (std::string(c.name).starts_with("larger")) {
            EXPECT_NE(rec.lines()[0].text.find(c.name), std::string::npos) << rec.lines()[0].text;
        }
        EXPECT_TRUE(prefs.all().empty());
        EXPECT_EQ(readFile(backup), c.bytes);
        EXPECT_FALSE(fs::exists(file));

        prefs.setInt("Sound", 1);
        // The first write after the damage must produce a file that loads again, and the log count
        // below shows that neither that write nor this open added a line.
        engine::Prefs reopened(log);
        EXPECT_TRUE(reopened.open(file));
        EXPECT_EQ(reopened.all(), (Values{{"Sound", 1}}));
        EXPECT_EQ(rec.lines().size(), 1u);
    }
}

// A settings path that is not a plain file (an endless device, a pipe nobody writes to, a folder) is
// neither read, moved aside nor written: play goes on with the settings in memory.
TEST_F(PrefsTest, APathThatIsNotAPlainFileIsLeftAloneAndTheSettingsKeptInMemory) {
    // Opening the pipe for reading in the ordinary way would block without a writer, and reading
    // the device through the link would never reach an end, so a regression here may hang instead
    // of failing.
    const fs::path zero = dir_ / "zero.txt", pipe = dir_ / "pipe.txt", folder = dir_ / "folder.txt";
    fs::create_symlink("/dev/zero", zero);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(folder);
    for (const fs::path& path : {fs::path("/dev/null"), zero, pipe, folder}) {
        SCOPED_TRACE(path.string());
        // The recorder is shared by all four paths, so it is emptied to make the count of one hold
        // for each.
        rec_.clear();
        engine::Prefs prefs(log_);
        EXPECT_FALSE(prefs.open(path));
        ASSERT_EQ(rec_.lines().size(), 1u);
        EXPECT_EQ(rec_.lines()[0].level, engine::LogLevel::Warning);
        EXPECT_EQ(rec_.lines()[0].text,
                  "Prefs: " + path.string() + " is not a plain file, left as it is; using defaults, kept in memory only");
        // An empty file() is how a store shows that it is kept in memory only.
        EXPECT_TRUE(prefs.file().empty());
        prefs.setInt("Sound", 1);
        EXPECT_EQ(prefs.getInt("Sound"), 1);
        EXPECT_EQ(rec_.lines().size(), 1u);
        EXPECT_FALSE(fs::exists(withSuffix(path, ".damaged")));
        EXPECT_FALSE(fs::exists(withSuffix(path, ".tmp")));
    }
    EXPECT_TRUE(fs::is_symlink(zero));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(PrefsTest, KeyWithALineBreakIsRejected) {
    const fs::path file = dir_ / "prefs.txt";
    engine::Prefs prefs(log_);
    prefs.open(file);
    prefs.setInt("Music", 1);
    prefs.setInt("two\nlines", 5);
    ASSERT_EQ(rec_.lines().size(), 1u);
    EXPECT_EQ(rec_.lines()[0].level, engine::LogLevel::Error);
    EXPECT_FALSE(prefs.hasKey("two\nlines"));

    // Had it reached the file, the file would no longer load.
    engine::Prefs reopened(log_);
    EXPECT_TRUE(reopened.open(file));
    EXPECT_EQ(reopened.all(), (Values{{"Music", 1}}));
}

TEST_F(PrefsTest, FailedWriteIsLoggedAndTheValueKeptInMemory) {
    const fs::path file = dir_ / "data" / "prefs.txt";
    engine::Prefs prefs(log_);
    EXPECT_TRUE(prefs.open(file));
    // A plain file now occupies the folder's name, so the folder cannot be created and the write
    // must fail. This comes after open, which has to succeed first.
    writeFile(dir_ / "data", "a file where the folder should be");

    prefs.setInt("Music", 0);
    ASSERT_EQ(rec_.lines().size(), 1u);
    EXPECT_EQ(rec_.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(rec_.lines()[0].text.find(file.string()), std::string::npos) << rec_.lines()[0].text;
    EXPECT_EQ(prefs.getInt("Music", 1), 0);

    // Once the folder can be made again, the next write stores everything kept in memory.
    fs::remove(dir_ / "data");
    // Only Sound is set here, yet Music must reach the file as well: a write stores the whole set,
    // not just the changed key.
    prefs.setInt("Sound", 0);
    engine::Prefs reopened(log_);
    EXPECT_TRUE(reopened.open(file));
    EXPECT_EQ(reopened.all(), (Values{{"Music", 0}, {"Sound", 0}}));
    EXPECT_EQ(rec_.lines().size(), 1u);
}

// Sets or unsets one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because setenv may invalidate the pointer getenv
        // returned. An empty optional means the variable was unset, which differs from set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used
    // below do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefsDefaultFile, LivesInTheUsersDataFolder) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        fs::path expected;
    };
    // A null pointer unsets the variable. An empty or relative XDG_DATA_HOME falls back to HOME
    // just as an unset one does, and with neither variable the result is a bare relative file
    // name.
    const Case cases[] = {
        {"/data/xdg", "/home/kid", "/data/xdg/carwash/prefs.txt"},
        {nullptr, "/home/kid", "/home/kid/.local/share/carwash/prefs.txt"},
        {"", "/home/kid", "/home/kid/.local/share/carwash/prefs.txt"},
        {"relative/data", "/home/kid", "/home/kid/.local/share/carwash/prefs.txt"},  // must be absolute
        {nullptr, nullptr, "carwash-prefs.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::Prefs::defaultFile(), c.expected);
    }
}

// The crash test's child makes write n set "slot (n % 8)" to n, so the whole store after write n follows
// from n alone, and n is the largest slot value.
constexpr int kSlots = 8;
const Values kFixedValues = {{"AppConstant", 1}, {"selected car", -1}, {"lowest", INT_MIN}, {"highest", INT_MAX}};

std::string slotKey(int n) { return "slot " + std::to_string(n % kSlots); }

// Only the last eight writes are still visible. For n = 10, m runs from 3 to 10, leaving slots 3
// to 7 with their own numbers and slots 0, 1 and 2 with 8, 9 and 10. For n = 3 only slots 1 to 3
// exist, and for n = 0 just the fixed values.
Values stateAfter(int n) {
    Values values = kFixedValues;
    for (int m = std::max(1, n - kSlots + 1); m <= n; ++m) values[slotKey(m)] = m;
    return values;
}

int writesIn(const engine::Prefs& prefs) {
    int n = 0;
    // A slot not written yet reads as 0, so a store without slots gives 0 writes.
    for (int slot = 0; slot < kSlots; ++slot) n = std::max(n, prefs.getInt(slotKey(slot)));
    return n;
}

// Runs in the child: writes as fast as it can and reports each finished write on the pipe.
[[noreturn]] void writeUntilKilled(const fs::path& file, int reportFd) {
    engine::Log quiet;
    engine::Prefs prefs(quiet);
    prefs.open(file);
    // Numbering continues from what the file holds, so the count grows across rounds instead of
    // restarting at 1.
    int n = writesIn(prefs);
    // Never outlive a parent that failed to kill us.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < giveUpAt) {
        ++n;
        prefs.setInt(slotKey(n), n);
        // Sent only after setInt has returned, so a reported n is a finished write. An int is far
        // below PIPE_BUF, so the kill cannot leave half a number in the pipe.
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) break;
    }
    ::_exit(0);
}

// The last write the child reported as finished, or none when it reported nothing.
int lastReported(int readFd, int none) {
    // The loop ends when read returns 0, which needs every write end closed: the caller must have
    // closed its own and the child must be gone, or this would block.
    int last = none, n = 0;
    while (::read(readFd, &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
    return last;
}

TEST_F(PrefsTest, KilledWriterLeavesTheStateBeforeOrAfterTheWriteInFlight) {
    const fs::path file = dir_ / "prefs.txt";
    {
        engine::Prefs prefs(log_);
        prefs.open(file);
        for (const auto& [key, value] : kFixedValues) prefs.setInt(key, value);
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 8000);

    int inFile = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // Does not return, so the child never runs on into the parent's half of the loop.
            writeUntilKilled(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        ::usleep(static_cast<useconds_t>(killAfterMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is dead before the file is opened. The check after it
        // rejects a round in which the child ended by itself instead of by the kill.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // When the child was killed before reporting anything, the count found in the file last
        // round still stands.
        const int finished = lastReported(pipeFds[0], inFile);
        ::close(pipeFds[0]);

        engine::Prefs prefs(log_);
        ASSERT_TRUE(prefs.open(file));
        ASSERT_TRUE(rec_.lines().empty()) << rec_.lines()[0].text;
        inFile = writesIn(prefs);
        // The kill can land after a write reached the file but before its report. With 12
        // reported, the file may hold 12 or 13; 11 would be a lost write.
        ASSERT_TRUE(inFile == finished || inFile == finished + 1) << inFile << " after " << finished;
        // The count alone could hide a damaged entry, so the whole store is compared, fixed values
        // included.
        ASSERT_EQ(prefs.all(), stateAfter(inFile));
    }
    EXPECT_FALSE(fs::exists(withSuffix(file, ".damaged")));
    // fsync is slow on a loaded machine: ask only that the children got some writes done at all.
    EXPECT_GT(inFile, 20) << "the child hardly wrote: the kills did not land during writes";
}

}  // namespace
