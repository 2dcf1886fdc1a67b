// The .zrp writer and reader: a fixed little-endian header, then one zlib stream of the payload.
// Steps are stored as differences and inputs only when they change, so a long game stays small.
#include "ReplayFormat.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "base/FileUtils.h"

namespace host {

namespace {

// Four magic bytes and four 32-bit numbers: 4 + 4 * 4 = 20.
constexpr std::size_t kHeaderBytes = 20;  // magic, version, payload length, stream length, CRC
// Applies to the program version and the language; the saved settings are held only to the payload
// limit.
constexpr std::uint32_t kMaxTextBytes = 1024;
// The flags are single bits sharing one byte, so a run with both stores 3. The reader refuses any
// other bit, so a new flag must be added to its mask too.
constexpr std::uint8_t kFlagClockAdvances = 1;
constexpr std::uint8_t kFlagNewGame = 2;

// Appends fields to one string without names or padding. The order of calls is therefore the
// format, and the Reader has to make the matching calls in the same order.
class Writer {
public:
    std::string out;
    void u8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
    void u32(std::uint32_t v) {
        // Shifting puts the low byte first whatever the host's byte order: 0x01020304 is stored as
        // 04 03 02 01.
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) {
        // Storing the bits brings the very same float back, which the exact digest comparison
        // depends on.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    // Seven bits go in each byte, lowest group first, and the high bit says that more follow. 300
    // becomes AC 02: its low seven bits are 2C, marked with 80, and 300 >> 7 is 2. Values below
    // 128 take one byte, the largest ten.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            u8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        u8(static_cast<std::uint8_t>(v));
    }
    void text(const std::string& s) {
        // The length goes first and there is no terminator, so a text may hold zero bytes or be
        // empty.
        varint(s.size());
        out += s;
    }
};

// Every read checks what is left first; the first failure sticks and names what was being read.
class Reader {
public:
    // Only a reference is kept, so the string must outlive the reader.
    explicit Reader(const std::string& in) : m_in(in) {}
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    bool atEnd() const { return m_pos == m_in.size(); }
    void fail(const std::string& why) {
        // A later failure is usually a result of the first, so it must not replace its message.
        if (m_error.empty()) m_error = why;
    }

    std::uint8_t u8(const char* what) {
        // A failed read returns 0 and does not move the position. Callers can thus read a run of
        // fields and test ok() once, before they act on the values.
        if (!need(1, what)) return 0;
        return static_cast<std::uint8_t>(m_in[m_pos++]);
    }
    std::uint32_t u32(const char* what) {
        if (!need(4, what)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(m_in[m_pos++])) << (8 * i);
        return v;
    }
    std::uint64_t u64(const char* what) {
        // The low half is read in its own statement because the operands of | may be evaluated in
        // either order, which could swap the halves.
        const std::uint64_t lo = u32(what);
        return lo | static_cast<std::uint64_t>(u32(what)) << 32;
    }
    std::int32_t i32(const char* what) { return static_cast<std::int32_t>(u32(what)); }
    float f32(const char* what) {
        const std::uint32_t bits = u32(what);
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::uint64_t varint(const char* what) {
        std::uint64_t v = 0;
        // The shifts 0 to 63 allow ten bytes; if the tenth still says that more follow, the number
        // is refused. AC 02 reads as 2C + (2 << 7) = 44 + 256 = 300.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = u8(what);
            // The 0 from a failed read looks like a last byte, so without this test a cut-off
            // number would pass as a short one.
            if (!ok()) return 0;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        fail(std::string("bad number in ") + what);
        return 0;
    }
    std::string text(const char* what, std::uint64_t maxBytes) {
        const std::uint64_t n = varint(what);
        if (!ok()) return {};
        // The limit is tested before the length is narrowed to size_t and before any text is
        // copied.
        if (n > maxBytes) {
            fail(std::string(what) + " is " + std::to_string(n) + " bytes long, more than " + std::to_string(maxBytes));
            return {};
        }
        if (!need(static_cast<std::size_t>(n), what)) return {};
        std::string s = m_in.substr(m_pos, static_cast<std::size_t>(n));
        m_pos += static_cast<std::size_t>(n);
        return s;
    }
    std::size_t left() const { return m_in.size() - m_pos; }

private:
    bool need(std::size_t n, const char* what) {
        if (!ok()) return false;
        // m_pos never passes the size, so this subtraction cannot wrap, whereas m_pos + n could
        // for a huge n.
        if (m_in.size() - m_pos < n) {
            fail(std::string("the recording ends inside ") + what);
            return false;
        }
        return true;
    }
    const std::string& m_in;
    std::size_t m_pos = 0;
    std::string m_error;
};

// Computed over the uncompressed payload, so it checks the result of decompression as well as the
// stored bytes.
std::uint32_t crcOf(const std::string& s) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

// The bounds are the first and last values of ReplayEventType; a new type needs the upper one
// raised or its recordings are refused.
bool validType(std::uint8_t t) { return t >= 1 && t <= 11; }

// Writer and reader both ask here which events carry an id and a point, which keeps their layouts
// in step. TouchLook is not among them: it stores a single number.
bool carriesPoint(ReplayEventType t) {
    return t == ReplayEventType::TouchDown || t == ReplayEventType::TouchMove || t == ReplayEventType::TouchUp;
}

// Lays out the launch, the events and then the checkpoints in the order readPayload expects; a
// field added or moved here must change there as well.
std::string payloadOf(const Replay& r) {
    Writer w;
    const ReplayStart& s = r.start;
    w.text(s.programVersion);
    w.u64(static_cast<std::uint64_t>(s.seed));
    w.u8(static_cast<std::uint8_t>((s.clockAdvances ? kFlagClockAdvances : 0) | (s.newGame ? kFlagNewGame : 0)));
    w.u8(static_cast<std::uint8_t>(s.ship));
    w.i32(s.startWaveIndex);
    w.i32(s.frameWidth);
    w.i32(s.frameHeight);
    w.f32(s.designWidth);
    w.f32(s.designHeight);
    w.text(s.lang);
    w.text(s.settings);
    w.varint(static_cast<std::uint64_t>(r.steps));

    w.varint(r.events.size());
    long long last = 0;
    for (const ReplayEvent& e : r.events) {
        // Steps 120, 120 and 185 are stored as 120, 0 and 65. The events must be in step order,
        // since a step backwards would turn into a huge unsigned number.
        w.varint(static_cast<std::uint64_t>(e.step - last));
        last = e.step;
        // The type decides what follows. Back, Background, Foreground, Pause and Options have no
        // branch below and end with this byte.
        w.u8(static_cast<std::uint8_t>(e.type));
        if (e.type == ReplayEventType::Sticks) {
            w.f32(e.a.x);
            w.f32(e.a.y);
            w.f32(e.b.x);
            w.f32(e.b.y);
        } else if (e.type == ReplayEventType::Press) {
            w.u8(static_cast<std::uint8_t>(e.id));
        } else if (carriesPoint(e.type)) {
            // The 32-bit cast keeps an id within five bytes; the reader accepts 0 to 0x7fffffff.
            w.varint(static_cast<std::uint32_t>(e.id));
            w.f32(e.a.x);
            w.f32(e.a.y);
        } else if (e.type == ReplayEventType::TouchLook) {
            w.f32(e.a.x);
        }
    }

    w.varint(r.checkpoints.size());
    // Checkpoint steps are differences of their own, starting from 0 again and not from the last
    // event.
    last = 0;
    for (const ReplayCheckpoint& c : r.checkpoints) {
        w.varint(static_cast<std::uint64_t>(c.step - last));
        last = c.step;
        const ReplayDigest& d = c.state;
        w.u8(d.inGame ? 1 : 0);
        w.i32(d.wave);
        w.i32(d.score);
        w.i32(d.lives);
        w.i32(d.hp);
        w.f32(d.shipX);
        w.f32(d.shipY);
        w.u32(d.enemies);
        w.u32(d.bullets);
        w.u64(d.enemyHash);
        w.u64(d.bulletHash);
        w.u64(d.randomHash);
    }
    return w.out;
}

// Fills the replay as it goes, so after a false return it is half read and must be dropped; decode
// passes in a local one for this reason.
bool readPayload(const std::string& payload, Replay& r, std::string& error) {
    Reader in(payload);
    ReplayStart& s = r.start;
    s.programVersion = in.text("the program version", kMaxTextBytes);
    s.seed = static_cast<std::int64_t>(in.u64("the seed"));
    const std::uint8_t flags = in.u8("the start flags");
    s.clockAdvances = flags & kFlagClockAdvances;
    s.newGame = flags & kFlagNewGame;
    s.ship = in.u8("the ship");
    s.startWaveIndex = in.i32("the start wave");
    s.frameWidth = in.i32("the frame size");
    s.frameHeight = in.i32("the frame size");
    s.designWidth = in.f32("the design size");
    s.designHeight = in.f32("the design size");
    s.lang = in.text("the language", kMaxTextBytes);
    s.settings = in.text("the saved settings", ReplayFormat::kMaxPayloadBytes);
    r.steps = static_cast<long long>(in.varint("the step count"));
    // The range checks wait until the whole start block is read. Each asks ok() first, so a
    // cut-off file is reported as such and not by the zeros its failed reads returned.
    if (in.ok() && (flags & ~(kFlagClockAdvances | kFlagNewGame))) in.fail("unknown start flags");
    if (in.ok() && (s.ship < 1 || s.ship > 2)) in.fail("ship " + std::to_string(s.ship) + " does not exist");
    if (in.ok() && (s.startWaveIndex < 0 || s.frameWidth < 64 || s.frameWidth > 16384 || s.frameHeight < 64 ||
                    s.frameHeight > 16384))
        in.fail("the start wave or frame size is out of range");
    // A count above the signed 64-bit range turns negative in the cast, which the first half of
    // this test catches.
    if (in.ok() && (r.steps < 0 || r.steps > (1LL << 40))) in.fail("the step count is out of range");

    // Each event takes at least two bytes: a count beyond that is a lie, not a reason to allocate.
    const std::uint64_t events = in.varint("the event count");
    // Dividing what is left avoids the overflow that doubling the count could bring. With 100
    // bytes left, at most 50 events are believed.
    if (in.ok() && events > in.left() / 2) in.fail("the event count is larger than the recording");
    long long step = 0;
    for (std::uint64_t i = 0; in.ok() && i < events; ++i) {
        ReplayEvent e;
        step += static_cast<long long>(in.varint("an event"));
        const std::uint8_t type = in.u8("an event");
        // Without this test, a recording cut off here would be reported as having unknown event
        // type 0.
        if (!in.ok()) break;
        if (!validType(type)) {
            in.fail("unknown event type " + std::to_string(type) + " at step " + std::to_string(step));
            break;
        }
        // Several events may share a step, as a difference of 0 is allowed, but the first cannot
        // lie at step 0.
        if (step < 1 || step > r.steps) {
            in.fail("an event at step " + std::to_string(step) + " lies outside the " + std::to_string(r.steps) +
                    " recorded steps");
            break;
        }
        e.step = step;
        e.type = static_cast<ReplayEventType>(type);
        if (e.type == ReplayEventType::Sticks) {
            e.a.x = in.f32("a stick event");
            e.a.y = in.f32("a stick event");
            e.b.x = in.f32("a stick event");
            e.b.y = in.f32("a stick event");
        } else if (e.type == ReplayEventType::Press) {
            e.id = in.u8("a button press");
            if (in.ok() && e.id > 2) in.fail("unknown button " + std::to_string(e.id));
        } else if (carriesPoint(e.type)) {
            const std::uint64_t id = in.varint("a touch");
            // Keeps the cast to int below from changing the value of an accepted id.
            if (in.ok() && id > 0x7fffffff) in.fail("a touch id is out of range");
            e.id = static_cast<int>(id);
            e.a.x = in.f32("a touch");
            e.a.y = in.f32("a touch");
        } else if (e.type == ReplayEventType::TouchLook) {
            e.a.x = in.f32("a touch look");
        }
        // An event whose last fields failed to read is still added; the loop then stops and the
        // function returns false.
        r.events.push_back(e);
    }

    const std::uint64_t checkpoints = in.varint("the checkpoint count");
    // A checkpoint takes at least 58 bytes: one for the step difference, one for the flag and 56
    // of fixed fields. Every real count therefore passes this limit, while an absurd one is
    // stopped before the loop.
    if (in.ok() && checkpoints > in.left() / 41) in.fail("the checkpoint count is larger than the recording");
    step = 0;
    for (std::uint64_t i = 0; in.ok() && i < checkpoints; ++i) {
        ReplayCheckpoint c;
        step += static_cast<long long>(in.varint("a checkpoint"));
        c.step = step;
        ReplayDigest& d = c.state;
        // Kept as a byte so that values other than 0 and 1 can be refused below instead of being
        // read as false.
        const std::uint8_t inGame = in.u8("a checkpoint");
        d.inGame = inGame == 1;
        d.wave = in.i32("a checkpoint");
        d.score = in.i32("a checkpoint");
        d.lives = in.i32("a checkpoint");
        d.hp = in.i32("a checkpoint");
        d.shipX = in.f32("a checkpoint");
        d.shipY = in.f32("a checkpoint");
        d.enemies = in.u32("a checkpoint");
        d.bullets = in.u32("a checkpoint");
        d.enemyHash = in.u64("a checkpoint");
        d.bulletHash = in.u64("a checkpoint");
        d.randomHash = in.u64("a checkpoint");
        if (in.ok() && (inGame > 1 || step < 1 || step > r.steps))
            in.fail("a checkpoint at step " + std::to_string(step) + " is malformed");
        r.checkpoints.push_back(c);
    }
    // Leftover bytes mean that the counts and the data disagree, so the recording is refused even
    // though every field was readable.
    if (in.ok() && !in.atEnd()) in.fail(std::to_string(in.left()) + " bytes of junk after the last checkpoint");
    if (!in.ok()) {
        error = in.error();
        return false;
    }
    return true;
}

// Writes the same byte order as Writer::u32, for the header that stays outside the compressed
// payload.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
// Does no bounds check: the caller must know that four bytes are there, as decode does once it has
// seen a full header.
std::uint32_t getU32(const std::string& in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in[at + i])) << (8 * i);
    return v;
}

}  // namespace

// Returns an empty string when compression fails. A finished recording has at least its 20 header
// bytes, so writeFile can tell the two apart.
std::string ReplayFormat::encode(const Replay& replay) {
    const std::string payload = payloadOf(replay);
    // The worst-case size, so the output always fits. compress2 takes it as the room available and
    // replaces it with the length used, to which the buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(payload.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(payload.data()),
                  static_cast<uLong>(payload.size()), Z_BEST_SPEED) != Z_OK)
        return {};
    packed.resize(packedSize);
    std::string out(kMagic, sizeof kMagic);
    putU32(out, kVersion);
    putU32(out, static_cast<std::uint32_t>(payload.size()));
    putU32(out, static_cast<std::uint32_t>(packed.size()));
    putU32(out, crcOf(payload));
    return out + packed;
}

// The checks run from the header inwards, each making the next one possible, and 'out' is assigned
// only after the last has passed.
bool ReplayFormat::decode(const std::string& bytes, Replay& out, std::string& error) {
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        // The right magic in fewer than 20 bytes is a cut-off recording; anything else is some
        // other file. The length is tested again because this branch is also reached with fewer
        // than four bytes.
        error = bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0
                    ? "the recording is truncated inside its header"
                    : "not a Zelvane recording (no ZRPL header)";
        return false;
    }
    // Looked at before the other header fields, whose meaning holds only for this version.
    const std::uint32_t version = getU32(bytes, 4);
    if (version != kVersion) {
        error = "the recording has format version " + std::to_string(version) + "; this program plays version " +
                std::to_string(kVersion) + " only";
        return false;
    }
    const std::uint32_t payloadSize = getU32(bytes, 8);
    const std::uint32_t packedSize = getU32(bytes, 12);
    const std::uint32_t crc = getU32(bytes, 16);
    // Both sizes come from the file, so they are limited before one of them sets the size of the
    // payload buffer.
    if (payloadSize > kMaxPayloadBytes || packedSize > kMaxPayloadBytes) {
        error = "the recording claims " + std::to_string(std::max(payloadSize, packedSize)) +
                " bytes, more than the " + std::to_string(kMaxPayloadBytes) + " a recording may have";
        return false;
    }
    // Cannot wrap, because shorter input has been refused above.
    const std::size_t present = bytes.size() - kHeaderBytes;
    if (present < packedSize) {
        error = "the recording is truncated: " + std::to_string(present) + " of " + std::to_string(packedSize) +
                " compressed bytes are there";
        return false;
    }
    if (present > packedSize) {
        error = "the recording has " + std::to_string(present - packedSize) + " bytes of junk after its data";
        return false;
    }
    std::string payload(payloadSize, '\0');
    uLongf got = payloadSize;
    const int z = uncompress(reinterpret_cast<Bytef*>(payload.data()), &got,
                             reinterpret_cast<const Bytef*>(bytes.data() + kHeaderBytes), packedSize);
    // A stream that unpacks to less than promised still returns Z_OK, so the length is compared as
    // well; one that needs more room than the buffer has gives an error code.
    if (z != Z_OK || got != payloadSize) {
        error = "the recording's data is damaged (zlib: " + std::string(z == Z_OK ? "wrong length" : zError(z)) + ")";
        return false;
    }
    if (crcOf(payload) != crc) {
        error = "the recording's data is damaged (checksum mismatch)";
        return false;
    }
    // Parsing into a local keeps the caller's replay untouched when the payload turns out to be
    // malformed.
    Replay r;
    std::string why;
    if (!readPayload(payload, r, why)) {
        error = "the recording is malformed: " + why;
        return false;
    }
    out = std::move(r);
    return true;
}

bool ReplayFormat::writeFile(const std::string& path, const Replay& replay, std::string& error) {
    const std::string bytes = encode(replay);
    if (bytes.empty()) {
        error = "the recording could not be compressed";
        return false;
    }
    const std::string dir = eng::FileUtils::directoryOf(path);
    if (!dir.empty()) eng::FileUtils::createDirectories(dir);
    std::string why;
    if (!eng::FileUtils::writeFileAtomically(path, bytes, &why)) {
        error = "cannot write " + path + (why.empty() ? "" : ": " + why);
        return false;
    }
    return true;
}

bool ReplayFormat::readFile(const std::string& path, Replay& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which the size < 0 test below turns into a refusal.
    const std::streamoff size = in.tellg();
    // A file far beyond the largest payload is refused before it is read into memory.
    if (size < 0 || static_cast<unsigned long long>(size) > 2ull * kMaxPayloadBytes) {
        error = path + ": the file is too large to be a recording";
        return false;
    }
    // The position is still at the end from measuring the size, so reading must start over.
    in.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) {
        error = "cannot read " + path;
        return false;
    }
    std::string why;
    // decode knows nothing of files, so the path is put in front of its reason here.
    if (!decode(bytes, out, why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace host
