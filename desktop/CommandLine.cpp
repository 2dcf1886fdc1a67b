// Command-line parsing: every option is checked whole (numbers with no trailing junk, sizes in
// range) so a typo fails loudly instead of starting a different game.
#include "CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace host {

namespace {

// Languages the game has captions for.
constexpr const char* kLanguages[] = {"en", "fr", "es", "ru", "ja", "zh"};

// Only the first two letters decide, and the match is case-sensitive. What follows them must start
// with '_', '-' or '.', so "en_US.UTF-8" and "fr-CA" pass while "eng" fails on its third letter.
// An empty or one-letter code matches no entry in the list.
bool knownLanguage(const std::string& code) {
    const std::string two = code.substr(0, 2);
    if (code.size() > 2 && code[2] != '_' && code[2] != '-' && code[2] != '.') return false;
    for (const char* l : kLanguages)
        if (two == l) return true;
    return false;
}

// Digits only (with an optional minus sign): strtoll alone would take " 100" and "+100".
bool parseInteger(const std::string& text, long long minValue, long long maxValue, long long& out) {
    // The index of the first digit: 1 after a minus sign, otherwise 0. The length test that
    // follows then turns away both "" and a lone "-".
    const std::size_t first = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (text.size() <= first) return false;
    for (std::size_t i = first; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    // strtoll reports overflow only through errno and never clears it, so a value left by an
    // earlier call would make a good number fail. A digit string too long for long long sets
    // ERANGE and is refused here, before the range test could see the clamped result.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') return false;
    if (v < minValue || v > maxValue) return false;
    out = v;
    return true;
}

// Splits at the first 'x' of either case: "1280x720" gives "1280" and "720". A second 'x', as in
// "1280x720x2", stays in the right half and fails the digit check, and a missing side fails as
// empty text. Both halves must pass before w or h is written.
bool parseWindowSize(const std::string& text, int& w, int& h) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!parseInteger(text.substr(0, x), 64, 16384, a) || !parseInteger(text.substr(x + 1), 64, 16384, b)) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// The list is kept by hand next to the parser: a new option needs a line here as well as its
// branch in parseCommandLine. The text ends with its own newline, because the caller prints it
// with fputs, which adds none.
std::string usageText() {
    return "usage: zelvane [options]\n"
           "  --window WxH           window (or headless frame) size in pixels, default 1280x720\n"
           "  --fullscreen           start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --integer-scale        scale the picture by whole factors only\n"
           "  --software             use the software renderer in the window\n"
           "  --gpu                  keep the GL renderer even where its driver draws in software\n"
           "  --headless             no window and no audio: draw offscreen at the design size, as fast as possible\n"
           "  --frames N             stop after N frames\n"
           "  --seed N               fixed clock value for the game's random numbers (repeatable runs)\n"
           "  --autoplay             a bot plays, through the same controls a player uses\n"
           "  --autoplay-skill S     how well the bot plays, 0 (rams everything) to 1 (default, its best)\n"
           "  --new-game             start straight in a new game, skipping the menus\n"
           "  --ship 1|2             the ship of --new-game\n"
           "  --screenshot-every N   save a PNG every N frames (needs --screenshot-dir)\n"
           "  --screenshot-dir DIR   where screenshots go\n"
           "  --report FILE          write a JSON report of the run at the end\n"
           "  --data-dir DIR         settings and saved progress (default $XDG_DATA_HOME/zelvane)\n"
           "  --lang CODE            language (en, fr, es, ru, ja, zh), default from the locale\n"
           "  --resources DIR        read the game's assets from DIR only (also ZELVANE_RESOURCES)\n"
           "  --bench-wave N         frame-cost benchmark: start a new game at wave N (headless)\n"
           "  --pause-at N           press the pause button at frame N (for screenshots)\n"
           "  --record FILE          record the run (inputs and state checks) into FILE\n"
           "  --replay FILE          play a recording back and check it step by step; in the window\n"
           "                         space pauses, right/up and left/down change the speed\n"
           "  --replay-speed 1|2|4   the replay's starting speed in the window\n"
           "  --verbose              show the game's debug lines (also ZELVANE_VERBOSE=1)\n"
           "  --help                 this text\n";
}

// Walks the words once, filling a local set of options, then checks the combinations that depend
// on more than one of them. The first problem found sets error and returns, with out untouched. A
// repeated option that takes a value keeps the last one given.
ParseResult parseCommandLine(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    HostOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options that take a value read it here; a missing value is an error of its own.
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            // Moving i on keeps the loop from reading the value as an option. The word is taken
            // even with a leading dash, so "--seed -5" reaches the number check and is told that
            // it needs a whole number of at least 0.
            v = args[++i];
            return true;
        };
        auto number = [&](long long lo, long long hi, long long& n) -> bool {
            std::string v;
            if (!value(v)) return false;
            if (!parseInteger(v, lo, hi, n)) {
                // A huge upper limit would be noise in the message, so only limits up to a million
                // are shown: --ship says "from 1 to 2", --frames says "of at least 1".
                const std::string range = hi <= 1000000 ? "from " + std::to_string(lo) + " to " + std::to_string(hi)
                                                         : "of at least " + std::to_string(lo);
                error = "option " + a + ": '" + v + "' is not a whole number " + range;
                return false;
            }
            return true;
        };
        long long n = 0;
        std::string v;
        // Help does not end the parsing: a bad option after --help still returns Error instead of
        // the usage text.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--window") {
            if (!value(v)) return ParseResult::Error;
            if (!parseWindowSize(v, o.windowWidth, o.windowHeight)) {
                error = "option --window: '" + v + "' is not a size like 1280x720 (64 to 16384 each way)";
                return ParseResult::Error;
            }
            o.windowSizeGiven = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--integer-scale") {
            o.integerScale = true;
        } else if (a == "--software") {
            o.software = true;
        } else if (a == "--gpu") {
            o.gpu = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            // The minimum of 1 keeps the -1 that stands for no limit out of reach of the command
            // line.
            if (!number(1, LLONG_MAX / 2, n)) return ParseResult::Error;
            o.frames = n;
        } else if (a == "--seed") {
            if (!number(0, LLONG_MAX / 2, n)) return ParseResult::Error;
            o.seed = n;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--autoplay-skill") {
            if (!value(v)) return ParseResult::Error;
            char* end = nullptr;
            const float skill = std::strtof(v.c_str(), &end);
            // The empty test is needed because strtof turns "" into 0 with end already at the
            // terminator. The range is written as a negated "inside" test so that "nan", which
            // fails every comparison, is refused too.
            if (v.empty() || *end != '\0' || !(skill >= 0.0f && skill <= 1.0f)) {
                error = "option --autoplay-skill: '" + v + "' is not a number from 0 to 1";
                return ParseResult::Error;
            }
            o.autoplaySkill = skill;
        } else if (a == "--new-game") {
            o.newGame = true;
        } else if (a == "--ship") {
            if (!number(1, 2, n)) return ParseResult::Error;
            o.ship = static_cast<int>(n);
            o.shipGiven = true;
        } else if (a == "--screenshot-every") {
            if (!number(1, INT_MAX, n)) return ParseResult::Error;
            o.screenshotEvery = static_cast<int>(n);
        } else if (a == "--screenshot-dir") {
            if (!value(o.screenshotDir)) return ParseResult::Error;
        } else if (a == "--report") {
            if (!value(o.reportFile)) return ParseResult::Error;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return ParseResult::Error;
        } else if (a == "--lang") {
            if (!value(o.lang)) return ParseResult::Error;
            // An empty code skips this test and gets the non-empty message after the option chain
            // instead.
            if (!o.lang.empty() && !knownLanguage(o.lang)) {
                error = "option --lang: '" + o.lang + "' is not a language of the game (en, fr, es, ru, ja, zh)";
                return ParseResult::Error;
            }
        } else if (a == "--resources") {
            if (!value(o.resources)) return ParseResult::Error;
        } else if (a == "--bench-wave") {
            // Zero is refused because benchWave 0 means that no benchmark was asked for.
            if (!number(1, 100000, n)) return ParseResult::Error;
            o.benchWave = static_cast<int>(n);
        } else if (a == "--pause-at") {
            if (!number(1, LLONG_MAX / 2, n)) return ParseResult::Error;
            o.pauseAt = n;
        } else if (a == "--record") {
            if (!value(o.recordFile)) return ParseResult::Error;
        } else if (a == "--replay") {
            if (!value(o.replayFile)) return ParseResult::Error;
        } else if (a == "--replay-speed") {
            if (!number(1, 4, n)) return ParseResult::Error;
            // The range check lets 1 to 4 through, so 3 is the one value left to refuse by hand.
            if (n == 3) {
                error = "option --replay-speed: '3' is not 1, 2 or 4";
                return ParseResult::Error;
            }
            o.replaySpeed = static_cast<double>(n);
        } else {
            error = "unknown option '" + a + "' (try --help)";
            return ParseResult::Error;
        }
        // Once value() has run, i stands on the value while a still refers to the option's name,
        // so args[i] is the text just read. Numbers, sizes and the skill need no place in this
        // list, as their own parsing refuses empty text.
        if ((a == "--screenshot-dir" || a == "--report" || a == "--data-dir" || a == "--lang" || a == "--resources" ||
             a == "--record" || a == "--replay") &&
            args[i].empty()) {
            error = "option " + a + " needs a non-empty value";
            return ParseResult::Error;
        }
    }
    // These checks wait until the whole line is read, so the options may come in any order.
    if (o.screenshotEvery > 0 && o.screenshotDir.empty()) {
        error = "option --screenshot-every needs --screenshot-dir";
        return ParseResult::Error;
    }
    // A benchmark counts as a new game here because runDesktopHost turns newGame on for it, but
    // only after parsing.
    if (o.shipGiven && !o.newGame && o.benchWave == 0) {
        error = "option --ship chooses the ship of --new-game; add --new-game (in the menus, choose the ship there)";
        return ParseResult::Error;
    }
    // o.seed is an optional, so this asks whether a seed was given, and "--seed 0" conflicts as
    // well. --ship needs no mention: it requires --new-game or --bench-wave, and both are refused
    // here.
    if (!o.replayFile.empty() && (!o.recordFile.empty() || o.newGame || o.autoplay || o.seed || o.benchWave > 0)) {
        error = "option --replay plays the recorded launch; it takes no --record, --new-game, --autoplay, --seed or --bench-wave";
        return ParseResult::Error;
    }
    if (o.fullscreen && o.headless) {
        error = "options --fullscreen and --headless exclude each other";
        return ParseResult::Error;
    }
    // The only write to out, reached once every check has passed.
    out = o;
    return o.help ? ParseResult::Help : ParseResult::Ok;
}

}  // namespace host
