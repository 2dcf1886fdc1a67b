// Replays end to end: an autopilot game per ship recorded and played back headless to the same
// state, one changed input caught at the checkpoint after it, the reader refusing damaged files
// with a reason, and the data directory's shelf of last runs.
#include <gtest/gtest.h>

#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "CommandLine.h"
#include "DesktopHost.h"
#include "GameApp.h"
#include "GameProbe.h"
#include "InputAdapter.h"
#include "PopupFlags.h"
#include "ReplayPlayer.h"
#include "ReplayRecorder.h"
#include "engine/Engine.h"
#include "joystick/JoystickControl.h"
#include "ReplayFormat.h"
#include "ReplayShelf.h"
#include "TestEngine.h"

namespace {

using host::Replay;
using host::ReplayEvent;
using host::ReplayEventType;
using host::ReplayFormat;

using testsupport::readFile;

// The number after "key": in a report.
long long reportNumber(const std::string& report, const std::string& key) {
    // The opening quote is part of the tag, so asking for "score" cannot match the tail of a
    // longer key that ends in score.
    const std::string tag = "\"" + key + "\": ";
    const auto at = report.find(tag);
    // A missing key gives a number far from the -1 that replay_first_mismatch_step uses for no
    // mismatch, so the two cannot be confused.
    if (at == std::string::npos) return -999999;
    return std::stoll(report.substr(at + tag.size()));
}

// Runs the whole program inside the test process, as its command line would, and returns the exit
// status.
int run(std::vector<std::string> args) { return host::runDesktopHost(args, std::chrono::steady_clock::now()); }

// 30 s of play, within the sanitizers' budget: into the second wave, with the bot moving and firing.
constexpr int kRecordedFrames = 1800;

// dir and file are paths, while report holds the text of the JSON report itself.
struct Recorded {
    std::string dir, file, report;
};

// Records one headless autopilot game. Seed, window and frame count are fixed, so the ship is the
// one thing that differs between calls. The checks are EXPECT because gtest's ASSERT works only in
// functions returning void.
Recorded recordGame(int ship) {
    Recorded r;
    r.dir = testsupport::makeTempDir("zelvane-replay-");
    r.file = r.dir + "/game.zrp";
    EXPECT_EQ(run({"--headless", "--window", "640x360", "--new-game", "--ship", std::to_string(ship), "--autoplay",
                   "--seed", "11", "--frames", std::to_string(kRecordedFrames), "--data-dir", r.dir + "/data",
                   "--record", r.file, "--report", r.dir + "/rec.json"}),
              host::kExitOk);
    r.report = readFile(r.dir + "/rec.json");
    return r;
}

// Plays a file back with a data directory apart from the one used in recording, so settings saved
// there cannot leak into the playback. The report is returned for a failing run too, as the
// mismatch test reads it.
std::string replayReport(const std::string& file, const std::string& dir, int expectedStatus) {
    EXPECT_EQ(run({"--headless", "--replay", file, "--data-dir", dir + "/replay-data", "--report", dir + "/play.json"}),
              expectedStatus);
    return readFile(dir + "/play.json");
}

class ReplayShips : public ::testing::TestWithParam<int> {};

TEST_P(ReplayShips, AnAutopilotGamePlaysBackToTheSameState) {
    const Recorded rec = recordGame(GetParam());
    Replay replay;
    std::string error;
    ASSERT_TRUE(ReplayFormat::readFile(rec.file, replay, error)) << error;
    EXPECT_EQ(replay.steps, kRecordedFrames);
    // ASSERT rather than EXPECT, because the last checkpoint is taken with back() below, which an
    // empty list does not allow.
    ASSERT_EQ(replay.checkpoints.size(), static_cast<std::size_t>(kRecordedFrames / ReplayFormat::kCheckpointEvery));
    EXPECT_EQ(replay.start.ship, GetParam());
    EXPECT_TRUE(replay.start.newGame);
    EXPECT_FALSE(replay.start.clockAdvances);
    EXPECT_EQ(replay.start.seed, 11);
    // A game really ran: the bot moved, scored, and the wave went on.
    const host::ReplayDigest& last = replay.checkpoints.back().state;
    // Without these checks a game that never started would also play back to the same state and
    // pass.
    EXPECT_TRUE(last.inGame);
    EXPECT_GT(last.score, 0);
    EXPECT_GE(last.wave, 1);
    EXPECT_GT(replay.events.size(), 100u);

    const std::string play = replayReport(rec.file, rec.dir, host::kExitOk);
    EXPECT_NE(play.find("\"replay_verified\": true"), std::string::npos) << play;
    // -1 stands for no mismatch; otherwise this is the step of the checkpoint that differed.
    EXPECT_EQ(reportNumber(play, "replay_first_mismatch_step"), -1);
    for (const char* key : {"frames", "score", "wave", "lives", "deaths"})
        EXPECT_EQ(reportNumber(play, key), reportNumber(rec.report, key)) << key;
    // Ties the playback's final report to the last checkpoint in the file, which falls on the last
    // step, 1800.
    EXPECT_EQ(reportNumber(play, "score"), last.score);
}

// The parameter is the ship number, so each ship gets a recording and a playback of its own.
INSTANTIATE_TEST_SUITE_P(BothShips, ReplayShips, ::testing::Values(1, 2));

TEST(Replay, AChangedInputIsCaughtAtTheCheckpointAfterIt) {
    const Recorded rec = recordGame(1);
    Replay replay;
    std::string error;
    ASSERT_TRUE(ReplayFormat::readFile(rec.file, replay, error)) << error;
    // The first stick change past the middle now pushes the ship the other way for its step(s).
    ReplayEvent* changed = nullptr;
    for (ReplayEvent& e : replay.events) {
        // Looks past step 900, when the game is well under way, and passes over steps that are
        // themselves checkpoints, so the changed input has at least one more step to act before
        // the state is compared.
        if (e.type == ReplayEventType::Sticks && e.step > kRecordedFrames / 2 && e.step % 60 != 0) {
            changed = &e;
            break;
        }
    }
    ASSERT_NE(changed, nullptr);
    // Turning a nearly centred stick round would change almost nothing, so one with a length of
    // 0.1 or less is pushed fully right instead.
    changed->a = changed->a.lengthSquared() > 0.01f ? -changed->a : eng::Vec2(1.0f, 0.0f);
    // Rounds the step up to the next multiple of 60: a change at step 905 gives 964 / 60 = 16, so
    // the checkpoint at 960.
    const long long checkpoint = (changed->step + 59) / 60 * 60;
    const std::string edited = rec.dir + "/edited.zrp";
    // Writing through ReplayFormat gives the edited file a matching checksum, so it loads normally
    // and the failure has to come from the playback.
    ASSERT_TRUE(ReplayFormat::writeFile(edited, replay, error)) << error;

    testing::internal::CaptureStderr();
    // kExitFailure is the status for a playback that diverges; a file that cannot be read ends
    // with kExitUsage.
    const std::string play = replayReport(edited, rec.dir, host::kExitFailure);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(play.find("\"replay_verified\": false"), std::string::npos) << play;
    EXPECT_EQ(reportNumber(play, "replay_first_mismatch_step"), checkpoint);
    // The run stopped there, and said where and what.
    EXPECT_EQ(reportNumber(play, "frames"), checkpoint);
    EXPECT_NE(said.find("differs from the recording at step " + std::to_string(checkpoint)), std::string::npos) << said;
    EXPECT_NE(said.find("ship at ("), std::string::npos) << said;
}

// Device input in a game (a finger on the move stick, the pause and back keys answering popups)
// recorded through the adapter and played back on a fresh game, checked at every checkpoint.
class DeviceReplay : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    // The tap is cleared first: a failed ASSERT leaves the test body early, with the adapter still
    // pointing at a recorder that no longer exists.
    void TearDown() override {
        host::InputAdapter::setTap(nullptr);
        eng::Director::instance().reset();
        eng::clock::setFixedMillis(std::nullopt);
        fresh();
    }
    // These globals survive a reset of the Director, so a popup left open by one game would
    // otherwise count as open in the next.
    static void fresh() {
        g_isPopupPauseLayer = false;
        g_isPopupQuitLayer = false;
        g_isPlayingPause = false;
    }
    // Recording and playback both start here: the same frame size, fixed clock and ship are what
    // make the two games comparable.
    static void startGame() {
        testsupport::resetEngine(576, 324);
        eng::clock::setFixedMillis(7);
        host::GameProbe::runNewGame(1);
    }
    // Takes a design point, whose y runs up, and flips it to the top-down pixels of a host event.
    // The constant finger id makes down, move and up one touch.
    static eng::HostEvent finger(eng::HostEvent::Type type, const eng::Vec2& design) {
        eng::HostEvent e;
        e.type = type;
        e.finger = 5;
        e.x = design.x;
        e.y = eng::View::instance().getFrameSize().height - design.y;
        return e;
    }
    static eng::HostEvent key(eng::HostKey k) {
        eng::HostEvent e;
        e.type = eng::HostEvent::Type::KeyDown;
        e.key = k;
        return e;
    }
};

TEST_F(DeviceReplay, FingersAndKeysPlayBackExactly) {
    constexpr int kSteps = 420;
    startGame();
    // Declared outside the block because the recorder and its adapter end with it, and the
    // playback below needs the recording.
    Replay recorded;
    {
        host::ReplayRecorder recorder({});
        host::InputAdapter input;
        // The tap is set before the first step so that no input reaches the game unrecorded.
        host::InputAdapter::setTap(&recorder);
        eng::Vec2 stick;
        for (long long step = 1; step <= kSteps; ++step) {
            if (step == 30) {
                eng::JoystickControl* move = host::GameProbe::moveStick();
                ASSERT_NE(move, nullptr);
                // The stick's position is relative to its parent, so the parent converts it to the
                // point a finger would touch.
                stick = move->getParent()->convertToWorldSpace(move->getPosition());
                input.handle(finger(eng::HostEvent::Type::FingerDown, stick));
            } else if (step > 30 && step < 150) {
                // The finger slides right by half a unit a step, from 0.5 at step 31 to 59.5 at
                // step 149, and stays 10 above the stick's centre.
                input.handle(finger(eng::HostEvent::Type::FingerMove, stick + eng::Vec2(0.5f * (step - 30), 10.0f)));
            } else if (step == 150) {
                input.handle(finger(eng::HostEvent::Type::FingerUp, stick));
            } else if (step == 200 || step == 240) {
                input.handle(key(eng::HostKey::P));  // pause, then resume on the popup
            } else if (step == 280 || step == 320) {
                input.handle(key(eng::HostKey::Escape));  // a popup, then its cancel
            }
            // The order matters: input handled above is passed on by the adapter, the engine runs
            // one frame, and the recorder then looks at the state that frame left.
            input.beforeStep();
            testsupport::stepFrames(1);
            recorder.afterStep(step);
        }
        // Detached before the recorder goes out of scope, as the adapter holds a plain pointer to
        // it.
        host::InputAdapter::setTap(nullptr);
        recorded = recorder.replay();
    }
    // 420 steps give 7 checkpoints. ASSERT guards the reads of the first two below, at steps 60
    // and 120, both while the finger is down.
    ASSERT_EQ(recorded.checkpoints.size(), static_cast<std::size_t>(kSteps / 60));
    int looks = 0, pauses = 0, backs = 0, touches = 0;
    for (const ReplayEvent& e : recorded.events) {
        // A comparison adds 0 or 1, so each line counts the events of its kind.
        looks += e.type == ReplayEventType::TouchLook;
        pauses += e.type == ReplayEventType::Pause;
        backs += e.type == ReplayEventType::Back;
        touches += e.type == ReplayEventType::TouchDown || e.type == ReplayEventType::TouchUp;
    }
    // The sticks showed with the finger and faded after it; the keys are there as keys only.
    EXPECT_GE(looks, 2);
    // Exactly one event per key press, at steps 200 and 240; a popup answering the key must not
    // add another.
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(backs, 2);
    // One down and one up; the moves between them are a separate type and are not counted.
    EXPECT_EQ(touches, 2);
    // The finger really moved the ship.
    EXPECT_NE(recorded.checkpoints[1].state.shipX, recorded.checkpoints[0].state.shipX);

    // The recorded game is torn down and the popup flags cleared before the second game starts, so
    // the playback gets nothing from the first but the recording.
    eng::Director::instance().reset();
    fresh();
    startGame();
    host::ReplayPlayer player(recorded);
    host::InputAdapter input;
    for (long long step = 1; step <= kSteps; ++step) {
        // The player hands over the step's recorded input before the adapter's own beforeStep, the
        // same place live input had while recording.
        player.beforeStep(step, input, [](bool) {});
        input.beforeStep();
        testsupport::stepFrames(1);
        // Stops at the first checkpoint that differs, since the steps after it would only repeat
        // the same divergence.
        ASSERT_TRUE(player.afterStep(step)) << player.mismatch();
    }
    EXPECT_TRUE(player.verified(kSteps));
}

// A small recording built by hand: every kind of event and a checkpoint.
Replay sample() {
    // Values differ from field to field, so that two swapped fields show up in the round trip.
    Replay r;
    r.start.programVersion = "test";
    r.start.seed = 42;
    r.start.newGame = true;
    r.start.ship = 2;
    r.start.startWaveIndex = 3;
    r.start.frameWidth = 640;
    r.start.frameHeight = 360;
    r.start.designWidth = 576;
    r.start.designHeight = 324;
    r.start.lang = "fr";
    r.start.settings = "<plist version=\"1.0\"><dict/></plist>";
    r.steps = 130;
    const ReplayEventType types[] = {ReplayEventType::Sticks,    ReplayEventType::Press,     ReplayEventType::TouchDown,
                                     ReplayEventType::TouchMove, ReplayEventType::TouchUp,   ReplayEventType::Back,
                                     ReplayEventType::Background, ReplayEventType::Foreground,
                                     ReplayEventType::Pause,     ReplayEventType::TouchLook, ReplayEventType::Options};
    long long step = 1;
    for (ReplayEventType t : types) {
        ReplayEvent e;
        e.step = step;
        // Eleven types, 7 steps apart, run from step 1 to step 71, inside the 130 steps of the
        // recording.
        step += 7;
        e.type = t;
        e.id = t == ReplayEventType::Press ? 2 : t == ReplayEventType::TouchDown ? 100 : 0;
        // The negative zero is deliberate: it equals 0.0 in a comparison, so it reveals a format
        // that does not keep the exact bits.
        e.a = eng::Vec2(0.25f, -0.0f);
        e.b = eng::Vec2(-1.0f, 3.5f);
        r.events.push_back(e);
    }
    host::ReplayCheckpoint c;
    c.step = 60;
    c.state.inGame = true;
    c.state.wave = 4;
    c.state.score = 1234;
    c.state.lives = 2;
    c.state.hp = 50;
    c.state.shipX = 100.5f;
    c.state.enemies = 12;
    // Uses the upper half of the 64 bits too, so a hash cut to 32 bits would not compare equal.
    c.state.enemyHash = 0x1234567890abcdefull;
    c.state.randomHash = 0xabcdefull;
    r.checkpoints.push_back(c);
    // push_back copied the checkpoint, so the same object serves for step 120 with an unchanged
    // state.
    c.step = 120;
    r.checkpoints.push_back(c);
    return r;
}

// A file with the documented header around any payload (to reach the payload's own checks).
std::string wrap(const std::string& payload, std::uint32_t version = ReplayFormat::kVersion) {
    // compress takes the buffer's capacity in size and leaves the packed length there, hence the
    // resize after it.
    uLongf size = compressBound(static_cast<uLong>(payload.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(payload.data()),
             static_cast<uLong>(payload.size()));
    packed.resize(size);
    std::string out = "ZRPL";
    const auto u32 = [&out](std::uint32_t v) {
        // Lowest byte first whatever the machine: 1 is written as 01 00 00 00.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    u32(version);
    u32(static_cast<std::uint32_t>(payload.size()));
    u32(static_cast<std::uint32_t>(packed.size()));
    // The checksum covers the payload before packing, so it matches for any payload and decoding
    // gets past it to the contents.
    u32(static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(payload.data()),
                                         static_cast<uInt>(payload.size()))));
    return out + packed;
}

TEST(ReplayFormat, RoundTripsEveryField) {
    const Replay in = sample();
    Replay out;
    std::string error;
    ASSERT_TRUE(ReplayFormat::decode(ReplayFormat::encode(in), out, error)) << error;
    EXPECT_EQ(out.start.programVersion, "test");
    EXPECT_EQ(out.start.seed, 42);
    EXPECT_TRUE(out.start.newGame);
    EXPECT_FALSE(out.start.clockAdvances);
    EXPECT_EQ(out.start.ship, 2);
    EXPECT_EQ(out.start.startWaveIndex, 3);
    EXPECT_EQ(out.start.frameWidth, 640);
    EXPECT_EQ(out.start.designHeight, 324.0f);
    EXPECT_EQ(out.start.lang, "fr");
    EXPECT_EQ(out.start.settings, in.start.settings);
    EXPECT_EQ(out.steps, 130);
    // ASSERT, because the loop indexes both lists by the length of the first.
    ASSERT_EQ(out.events.size(), in.events.size());
    for (std::size_t i = 0; i < in.events.size(); ++i) {
        const ReplayEvent& a = in.events[i];
        const ReplayEvent& b = out.events[i];
        EXPECT_EQ(b.step, a.step);
        EXPECT_EQ(b.type, a.type);
        EXPECT_EQ(b.id, a.id);
        if (a.type == ReplayEventType::TouchLook) {
            EXPECT_EQ(b.a.x, 0.25f);
        }
        if (a.type == ReplayEventType::Sticks || a.type == ReplayEventType::TouchDown) {
            EXPECT_EQ(b.a.x, a.a.x);
            // Bit exact: a negative zero stays negative.
            EXPECT_TRUE(std::signbit(b.a.y));
        }
        if (a.type == ReplayEventType::Sticks) {
            EXPECT_EQ(b.b.y, 3.5f);
        }
    }
    ASSERT_EQ(out.checkpoints.size(), 2u);
    EXPECT_EQ(out.checkpoints[1].step, 120);
    EXPECT_EQ(out.checkpoints[1].state, in.checkpoints[1].state);
}

TEST(ReplayFormat, RefusesEveryTruncationAndEveryFlippedBit) {
    const std::string good = ReplayFormat::encode(sample());
    Replay out;
    std::string error;
    // Tries each proper prefix, from no bytes at all to one byte short.
    for (std::size_t n = 0; n < good.size(); ++n) {
        error.clear();
        EXPECT_FALSE(ReplayFormat::decode(good.substr(0, n), out, error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
    // error still holds the message of the last try, the file missing its final byte.
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    // A few bits of a deflate stream carry nothing (padding, unused code lengths): a flip there
    // must still read back the very same recording. Every other flip is refused.
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string bad = good;
        // Bits are numbered through the whole file: bit 19 is bit 3 of byte 2.
        bad[bit / 8] = static_cast<char>(bad[bit / 8] ^ (1 << (bit % 8)));
        error.clear();
        if (ReplayFormat::decode(bad, out, error)) {
            // Encoding the result again compares the whole recording at once, without listing its
            // fields.
            EXPECT_EQ(ReplayFormat::encode(out), good) << "bit " << bit;
        } else {
            EXPECT_FALSE(error.empty()) << "bit " << bit;
        }
    }
    error.clear();
    EXPECT_FALSE(ReplayFormat::decode(good + "x", out, error));
    EXPECT_NE(error.find("junk"), std::string::npos) << error;
}

// A payload's start as documented, with the given frame width, up to (not including) the step count.
std::string startBytes(std::uint32_t frameWidth) {
    // The zero bytes are built by count because a string literal turned into std::string ends at
    // its first zero byte.
    std::string p = std::string("\x01v") + std::string(8, '\0') + '\x02' + '\x01' + std::string(4, '\0');
    const auto u32 = [&p](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) p.push_back(static_cast<char>(v >> (8 * i)));
    };
    u32(frameWidth);
    u32(360);
    u32(0);
    u32(0);
    p += std::string(2, '\0');  // no language, no settings
    return p;
}

TEST(ReplayFormat, NamesTheReasonForForeignOversizedAndMalformedFiles) {
    const std::string good = ReplayFormat::encode(sample());
    // Each row gets past the checks before the one it names. The size row overwrites bytes 8 to
    // 11, the unpacked length, with 2147483647, far above the limit. The last row claims 10 steps
    // and puts its one event at step 11.
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "not a Zelvane recording"},
        {"PNG\x89 this is no recording at all", "not a Zelvane recording"},
        {wrap("anything", 2), "format version 2; this program plays version 1 only"},
        {good.substr(0, 8) + std::string("\xff\xff\xff\x7f", 4) + good.substr(12), "more than the 67108864"},
        {wrap(""), "ends inside the program version"},
        {wrap(startBytes(0x80808080u) + '\x0a'), "frame size is out of range"},
        // A payload that claims a billion events in a few bytes is refused before any allocation.
        {wrap(startBytes(640) + '\x0a' + "\xff\xff\xff\xff\x03"), "event count is larger than the recording"},
        {wrap(startBytes(640) + '\x0a' + '\x01' + '\x01' + '\x0c'), "unknown event type 12 at step 1"},
        {wrap(startBytes(640) + '\x0a' + '\x01' + '\x0b' + '\x06' + '\x00'), "at step 11 lies outside the 10"},
    };
    for (const auto& c : cases) {
        // A new error string per row, so a message left by the row before cannot satisfy the
        // check.
        Replay out;
        std::string error;
        EXPECT_FALSE(ReplayFormat::decode(c.bytes, out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    // Valid wrappers around random payloads: each is read or refused, never trusted.
    std::mt19937 random(5);
    int refused = 0;
    for (int i = 0; i < 300; ++i) {
        std::string junk(static_cast<std::size_t>(random() % 200), '\0');
        for (char& ch : junk) ch = static_cast<char>(random());
        Replay out;
        std::string error;
        if (!ReplayFormat::decode(wrap(junk), out, error)) {
            EXPECT_FALSE(error.empty());
            ++refused;
        }
    }
    // A few random payloads may happen to form a valid recording; at most 9 of the 300 are allowed
    // to.
    EXPECT_GT(refused, 290);
}

TEST(ReplayFormat, ProgramRefusesADamagedFileWithAReason) {
    const std::string dir = testsupport::makeTempDir("zelvane-replay-");
    std::string bytes = ReplayFormat::encode(sample());
    // The last three bytes belong to the packed payload, so the header is whole and promises more
    // than the file holds.
    bytes.resize(bytes.size() - 3);
    {
        // The inner scope closes the stream, which writes the bytes out before the program opens
        // the file.
        std::ofstream out(dir + "/cut.zrp", std::ios::binary);
        out << bytes;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--replay", dir + "/cut.zrp", "--data-dir", dir + "/data"}), host::kExitUsage);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cut.zrp: the recording is truncated"), std::string::npos) << said;
    testing::internal::CaptureStderr();
    // A file that does not exist ends with the same status as a damaged one; the message tells
    // them apart.
    EXPECT_EQ(run({"--headless", "--replay", dir + "/absent.zrp", "--data-dir", dir + "/data"}), host::kExitUsage);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open"), std::string::npos);
}

TEST(ReplayCommandLine, ReplayTakesNoOptionsOfTheRecordedLaunch) {
    host::HostOptions o;
    std::string error;
    ASSERT_EQ(host::parseCommandLine({"--record", "a.zrp"}, o, error), host::ParseResult::Ok);
    EXPECT_EQ(o.recordFile, "a.zrp");
    // The same options object is parsed into again. It already holds a record file, yet this must
    // succeed, while both options on one command line are refused below.
    ASSERT_EQ(host::parseCommandLine({"--replay", "a.zrp", "--replay-speed", "4"}, o, error), host::ParseResult::Ok);
    EXPECT_EQ(o.replayFile, "a.zrp");
    EXPECT_EQ(o.replaySpeed, 4.0);
    // The first entry spells out its type so that the compiler can deduce the list's element type
    // for the plain braces after it.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--replay", "a.zrp", "--seed", "3"}, {"--replay", "a.zrp", "--record", "b.zrp"},
          {"--replay", "a.zrp", "--new-game"}, {"--replay-speed", "3"}, {"--replay", ""}, {"--record"}}) {
        error.clear();
        EXPECT_EQ(host::parseCommandLine(bad, o, error), host::ParseResult::Error) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(ReplayShelf, KeepsTheTenMostRecentNamedByDateShipWaveAndScore) {
    // Nothing here creates the replays folder, so keep has to do it on its first call.
    const std::string dir = testsupport::makeTempDir("zelvane-shelf-") + "/replays";
    const Replay replay = sample();
    const std::time_t first = 1700000000;
    std::string kept;
    // Twelve runs an hour apart, with scores from 0 to 1100; the two oldest have to go.
    for (int i = 0; i < 12; ++i) kept = host::ReplayShelf::keep(dir, replay, first + i * 3600, 2, 7, 100 * i);
    EXPECT_EQ(kept, dir + "/" + host::ReplayShelf::fileName(first + 11 * 3600, 2, 7, 1100));
    EXPECT_NE(kept.find("_ship2_wave7_score1100.zrp"), std::string::npos) << kept;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory is listed in no particular order. Sorting the names puts the oldest run first,
    // as they differ first in their date.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 10u);
    // Runs 0 and 1 were dropped, so the oldest left is run 2, two hours after the first and with a
    // score of 200.
    EXPECT_EQ(names.front(), host::ReplayShelf::fileName(first + 2 * 3600, 2, 7, 200));
    Replay back;
    std::string error;
    EXPECT_TRUE(ReplayFormat::readFile(kept, back, error)) << error;
}

}  // namespace
