// The stream: "fLaC", one STREAMINFO block, then frames of one subframe per channel. Each
// subframe takes the smallest of constant, verbatim and the five fixed predictors, with the
// Rice partition order and parameters chosen by their exact bit cost.
#include "audio/Flac.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace assetgen {

namespace {
// A power of two, so a full block can be split into every partition count up to 256, with 16
// samples in each. The frame header's size code 12 stands for 4096, so the two must change
// together.
constexpr int kBlock = 4096;
constexpr int kBits = 16;
constexpr int kMaxOrder = 4;
constexpr int kMaxPartitionOrder = 8;
constexpr int kMaxRice = 14;  // 15 is the escape code

// Packs bits into bytes, highest bit first. A byte reaches m_bytes only once it is full, so
// bytes() lacks up to seven pending bits until align() is called.
class BitWriter {
 public:
  // Writes the low `bits` bits of `value`; zero bits writes nothing, which a Rice parameter of 0
  // relies on.
  void put(uint64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) bit((value >> i) & 1u);
  }
  // The mask cuts the two's complement form to the field's width: -3 in 5 bits becomes 11101.
  void putSigned(int64_t value, int bits) { put(static_cast<uint64_t>(value) & ((uint64_t(1) << bits) - 1), bits); }
  void unary(uint64_t zeros) {
    for (uint64_t i = 0; i < zeros; ++i) bit(0);
    bit(1);
  }
  void align() {
    while (m_fill != 0) bit(0);
  }
  std::vector<uint8_t>& bytes() { return m_bytes; }

 private:
  void bit(uint64_t b) {
    m_acc = static_cast<uint8_t>(m_acc << 1 | b);
    if (++m_fill == 8) {
      m_bytes.push_back(m_acc);
      m_acc = 0;
      m_fill = 0;
    }
  }
  std::vector<uint8_t> m_bytes;
  uint8_t m_acc = 0;
  int m_fill = 0;
};

// CRC-8 with polynomial 0x07 and a start value of 0, as FLAC uses over a frame's header.
uint8_t crc8(const uint8_t* p, size_t n) {
  uint8_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int b = 0; b < 8; ++b) crc = static_cast<uint8_t>(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
  }
  return crc;
}

// CRC-16 with polynomial 0x8005 and a start value of 0, run over the whole frame from the sync
// code to the padding.
uint16_t crc16(const uint8_t* p, size_t n) {
  uint16_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    crc ^= static_cast<uint16_t>(p[i] << 8);
    for (int b = 0; b < 8; ++b) crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x8005 : crc << 1);
  }
  return crc;
}

// Maps signed residuals to unsigned so that small magnitudes stay small: 0, -1, 1, -2 become 0, 1,
// 2, 3. Adding 1 before negating avoids overflow at the lowest value.
uint64_t fold(int64_t r) { return r >= 0 ? uint64_t(r) << 1 : (uint64_t(-(r + 1)) << 1) | 1u; }

// Predicts each sample from the `order` samples before it and keeps the difference. Order 2
// continues a straight line: after 10 and 13 it predicts 16, so a 17 leaves 1. The result is
// `order` shorter than `x`, so `order` must not exceed its size.
std::vector<int64_t> fixedResidual(const std::vector<int64_t>& x, int order) {
  static constexpr std::array<std::array<int64_t, 4>, 5> kCoef = {{
      {0, 0, 0, 0}, {1, 0, 0, 0}, {2, -1, 0, 0}, {3, -3, 1, 0}, {4, -6, 4, -1}}};
  std::vector<int64_t> r(x.size() - static_cast<size_t>(order));
  for (size_t n = static_cast<size_t>(order); n < x.size(); ++n) {
    int64_t predicted = 0;
    for (int k = 0; k < order; ++k) predicted += kCoef[static_cast<size_t>(order)][static_cast<size_t>(k)] * x[n - 1 - static_cast<size_t>(k)];
    r[n - static_cast<size_t>(order)] = x[n] - predicted;
  }
  return r;
}

// Best Rice layout for residuals of a block of `blockSize` whose first `order` samples are
// warm-up: partition order and one parameter per partition, with the bits it costs.
struct RiceLayout {
  int partitionOrder = 0;
  std::vector<int> params;
  // Starts at the maximum so the first layout tried wins; empty params then mean that none fitted.
  uint64_t bits = std::numeric_limits<uint64_t>::max();
};

RiceLayout chooseRice(const std::vector<int64_t>& residual, int blockSize, int order) {
  std::vector<uint64_t> u(residual.size());
  for (size_t i = 0; i < residual.size(); ++i) u[i] = fold(residual[i]);
  RiceLayout best;
  for (int p = 0; p <= kMaxPartitionOrder; ++p) {
    // Stopping is enough, since a higher order would fail too: partitions only get shorter, and a
    // size that 2^p does not divide is not divided by 2^(p+1) either. A last block of 1000 samples
    // stops at p = 4. The first partition must also be longer than the warm-up.
    if (blockSize % (1 << p) != 0 || (blockSize >> p) <= order) break;
    const int partSize = blockSize >> p;
    RiceLayout layout;
    layout.partitionOrder = p;
    // The 2-bit coding method and the 4-bit partition order.
    layout.bits = 2 + 4;
    size_t at = 0;
    for (int part = 0; part < (1 << p); ++part) {
      const size_t count = static_cast<size_t>(part == 0 ? partSize - order : partSize);
      uint64_t bestBits = std::numeric_limits<uint64_t>::max();
      int bestK = 0;
      for (int k = 0; k <= kMaxRice; ++k) {
        // A residual costs k low bits, one stop bit and u >> k zeros. With u = 9 and k = 2 that is
        // 2 + 1 + 2 = 5 bits.
        uint64_t bits = count * static_cast<uint64_t>(k + 1);
        for (size_t i = at; i < at + count; ++i) bits += u[i] >> k;
        if (bits < bestBits) {
          bestBits = bits;
          bestK = k;
        }
      }
      layout.params.push_back(bestK);
      layout.bits += 4 + bestBits;
      at += count;
    }
    if (layout.bits < best.bits) best = layout;
  }
  return best;
}

// One channel's subframe, `bps` bits per sample (17 for a side channel).
struct Subframe {
  // `order`, `residual` and `rice` matter only for Fixed; `bits` is the full cost, subframe header
  // included.
  enum Kind { Constant, Verbatim, Fixed } kind = Verbatim;
  int order = 0;
  int wasted = 0;                // low zero bits left out
  std::vector<int64_t> shifted;  // the samples without them
  std::vector<int64_t> residual;
  RiceLayout rice;
  uint64_t bits = 0;
};

Subframe planSubframe(const std::vector<int64_t>& samples, int fullBps) {
  const int n = static_cast<int>(samples.size());
  // Low bits that are zero in every sample ("wasted bits") are left out of the coding.
  uint64_t bitsUsed = 0;
  // After OR-ing, a low bit is zero only if it is zero in every sample: 8 and -12 share two, and
  // are coded as 2 and -3. An all-zero block has no lowest set bit to find, so it keeps `wasted`
  // at 0.
  for (int64_t v : samples) bitsUsed |= static_cast<uint64_t>(v);
  int wasted = 0;
  if (bitsUsed != 0)
    while (wasted < fullBps - 1 && ((bitsUsed >> wasted) & 1u) == 0) ++wasted;
  std::vector<int64_t> x(samples.size());
  for (size_t i = 0; i < x.size(); ++i) x[i] = samples[i] >> wasted;
  const int bps = fullBps - wasted;
  Subframe best;
  best.wasted = wasted;
  best.shifted = x;
  best.kind = Subframe::Verbatim;
  // The 8 covers the zero bit, the 6-bit type and the wasted flag; the unary count after the flag
  // takes exactly `wasted` more bits.
  best.bits = 8 + static_cast<uint64_t>(wasted) + static_cast<uint64_t>(n) * static_cast<uint64_t>(bps);
  if (std::all_of(x.begin(), x.end(), [&](int64_t v) { return v == x[0]; })) {
    best.kind = Subframe::Constant;
    best.bits = 8 + static_cast<uint64_t>(wasted) + static_cast<uint64_t>(bps);
    return best;
  }
  for (int order = 0; order <= kMaxOrder && order < n; ++order) {
    std::vector<int64_t> r = fixedResidual(x, order);
    RiceLayout rice = chooseRice(r, n, order);
    if (rice.params.empty()) continue;
    const uint64_t bits = 8 + static_cast<uint64_t>(wasted) + static_cast<uint64_t>(order) * static_cast<uint64_t>(bps) + rice.bits;
    // The strict comparison keeps the earlier plan on a tie: verbatim first, then the lower order.
    if (bits < best.bits) {
      best.kind = Subframe::Fixed;
      best.order = order;
      best.residual = std::move(r);
      best.rice = std::move(rice);
      best.bits = bits;
    }
  }
  return best;
}

// A flag bit, then the count less one in unary: 2 wasted bits give 1, 0, 1.
void putWasted(BitWriter& w, int wasted) {
  if (wasted == 0) {
    w.put(0, 1);
    return;
  }
  w.put(1, 1);
  w.unary(static_cast<uint64_t>(wasted - 1));
}

// Must write exactly the fields planSubframe counted, and `fullBps` must be the width used for
// planning, or the sample fields come out at the wrong width.
void writeSubframe(BitWriter& w, const Subframe& s, int fullBps) {
  const std::vector<int64_t>& x = s.shifted;
  const int bps = fullBps - s.wasted;
  w.put(0, 1);
  switch (s.kind) {
    case Subframe::Constant:
      w.put(0, 6);
      putWasted(w, s.wasted);
      w.putSigned(x[0], bps);
      return;
    case Subframe::Verbatim:
      w.put(1, 6);
      putWasted(w, s.wasted);
      for (int64_t v : x) w.putSigned(v, bps);
      return;
    case Subframe::Fixed:
      break;
  }
  // Types 8 to 12 stand for fixed predictors of order 0 to 4.
  w.put(static_cast<uint64_t>(8 + s.order), 6);
  putWasted(w, s.wasted);
  for (int i = 0; i < s.order; ++i) w.putSigned(x[static_cast<size_t>(i)], bps);
  w.put(0, 2);  // Rice with 4-bit parameters
  w.put(static_cast<uint64_t>(s.rice.partitionOrder), 4);
  const int partSize = static_cast<int>(x.size()) >> s.rice.partitionOrder;
  size_t at = 0;
  // Walks the partitions as chooseRice did, with the first one shorter by the warm-up samples, so
  // each parameter meets the residuals it was chosen for.
  for (size_t part = 0; part < s.rice.params.size(); ++part) {
    const int k = s.rice.params[part];
    w.put(static_cast<uint64_t>(k), 4);
    const size_t count = static_cast<size_t>(part == 0 ? partSize - s.order : partSize);
    for (size_t i = at; i < at + count; ++i) {
      const uint64_t u = fold(s.residual[i]);
      w.unary(u >> k);
      w.put(u & ((uint64_t(1) << k) - 1), k);
    }
    at += count;
  }
}

// UTF-8 style coding stretched to six bytes, enough for 31 bits. 300 needs one extra byte: the
// lead is 0xC0 | 4 = 0xC4, followed by 0x80 | 44 = 0xAC.
void putUtf8(BitWriter& w, uint32_t v) {
  if (v < 0x80) {
    w.put(v, 8);
    return;
  }
  int extra = v < 0x800 ? 1 : v < 0x10000 ? 2 : v < 0x200000 ? 3 : v < 0x4000000 ? 4 : 5;
  const uint32_t lead = (0xFF00u >> (extra + 1)) & 0xFFu;
  w.put(lead | (v >> (6 * extra)), 8);
  for (int i = extra - 1; i >= 0; --i) w.put(0x80u | ((v >> (6 * i)) & 0x3Fu), 8);
}

int rateCode(int rate) {
  switch (rate) {
    case 22050: return 6;
    case 44100: return 9;
    case 48000: return 10;
    default: return 0;  // from STREAMINFO
  }
}

// As the WAV writer rounds, then to `bits` significant bits (16: unchanged).
int64_t quantize(float s, int bits) {
  const int64_t v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
  if (bits >= kBits) return v;
  // With 12 bits the unit is 16. Full scale, 32767, would round up to 32768, so the clamp brings
  // it to 32752, the highest multiple that fits. The low bits left at zero are what planSubframe
  // drops as wasted.
  const int64_t unit = int64_t(1) << (kBits - bits);
  const int64_t q = static_cast<int64_t>(std::llround(static_cast<double>(v) / static_cast<double>(unit))) * unit;
  return std::clamp<int64_t>(q, -32768, 32767 / unit * unit);
}
}  // namespace

// `samples` is interleaved and `channels` must be 1 or 2, the only layouts built below. Samples at
// the end that do not fill a whole frame are dropped.
std::vector<uint8_t> encodeFlac(const std::vector<float>& samples, int channels, int sampleRate, int bits) {
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  BitWriter w;
  w.put(0x664C6143, 32);  // "fLaC"
  w.put(1, 1);            // the last (and only) metadata block
  w.put(0, 7);            // STREAMINFO
  // The length in bytes of the STREAMINFO body: 18 for the fields below and 16 for the signature.
  w.put(34, 24);
  w.put(kBlock, 16);
  w.put(kBlock, 16);
  // Zero for the smallest and largest frame size means unknown, so nothing has to be filled in
  // after encoding.
  w.put(0, 24);
  w.put(0, 24);
  w.put(static_cast<uint64_t>(sampleRate), 20);
  w.put(static_cast<uint64_t>(channels - 1), 3);
  w.put(kBits - 1, 5);
  w.put(frames, 36);
  for (int i = 0; i < 4; ++i) w.put(0, 32);  // no MD5 signature

  uint32_t frameNumber = 0;
  for (size_t start = 0; start < frames; start += kBlock, ++frameNumber) {
    const int n = static_cast<int>(std::min<size_t>(kBlock, frames - start));
    std::vector<std::vector<int64_t>> ch(static_cast<size_t>(channels), std::vector<int64_t>(static_cast<size_t>(n)));
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c)
        ch[static_cast<size_t>(c)][static_cast<size_t>(i)] =
            quantize(samples[(start + static_cast<size_t>(i)) * static_cast<size_t>(channels) + static_cast<size_t>(c)], bits);

    // Channel layouts to try: (assignment code, channel data, bits per sample) per subframe.
    struct Choice {
      int code;
      // Points into `ch`, `mid` and `side`, which must not be resized once the choices are built;
      // planFor also tells the signals apart by these addresses.
      std::vector<const std::vector<int64_t>*> data;
      std::vector<int> bps;
    };
    std::vector<int64_t> mid, side;
    std::vector<Choice> choices;
    if (channels == 2) {
      mid.resize(static_cast<size_t>(n));
      side.resize(static_cast<size_t>(n));
      for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        // The difference of two 16-bit samples needs 17 bits. `mid` loses the sum's lowest bit,
        // but that always equals the lowest bit of `side`, so nothing is lost: 5 and 2 give side 3
        // and mid 3, and 2 x 3 + 1 restores the sum 7.
        side[i] = ch[0][i] - ch[1][i];
        mid[i] = (ch[0][i] + ch[1][i]) >> 1;
      }
      choices.push_back({1, {&ch[0], &ch[1]}, {kBits, kBits}});
      choices.push_back({8, {&ch[0], &side}, {kBits, kBits + 1}});
      choices.push_back({9, {&side, &ch[1]}, {kBits + 1, kBits}});
      choices.push_back({10, {&mid, &side}, {kBits, kBits + 1}});
    } else {
      choices.push_back({0, {&ch[0]}, {kBits}});
    }
    const std::vector<int64_t>* sideData = channels == 2 ? &side : nullptr;
    // Each signal is planned once and shared, since the four stereo layouts draw on the same four
    // signals.
    Subframe left, right, midF, sideF;
    if (channels == 2) {
      left = planSubframe(ch[0], kBits);
      right = planSubframe(ch[1], kBits);
      midF = planSubframe(mid, kBits);
      sideF = planSubframe(*sideData, kBits + 1);
    } else {
      left = planSubframe(ch[0], kBits);
    }
    auto planFor = [&](const std::vector<int64_t>* d) -> const Subframe& {
      if (d == &ch[0]) return left;
      if (channels == 2 && d == &ch[1]) return right;
      if (d == &mid) return midF;
      return sideF;
    };
    const Choice* best = &choices[0];
    uint64_t bestBits = std::numeric_limits<uint64_t>::max();
    for (const Choice& c : choices) {
      uint64_t bits = 0;
      for (const auto* d : c.data) bits += planFor(d).bits;
      // On a tie the earlier choice stays, so plain left and right win over the side layouts.
      if (bits < bestBits) {
        bestBits = bits;
        best = &c;
      }
    }

    // An offset, not a pointer, because the byte vector may move as it grows. It marks the frame's
    // start exactly, as the stream header and every frame end on a byte boundary.
    const size_t frameStart = w.bytes().size();
    w.put(0xFFF8, 16);  // sync, fixed block size
    // Code 12 means 4096 samples; code 7 says that a 16-bit size less one follows the frame
    // number, as the short last block needs.
    w.put(n == kBlock ? 12u : 7u, 4);
    w.put(static_cast<uint64_t>(rateCode(sampleRate)), 4);
    w.put(static_cast<uint64_t>(best->code), 4);
    w.put(4, 3);  // 16 bits per sample
    w.put(0, 1);
    putUtf8(w, frameNumber);
    if (n != kBlock) w.put(static_cast<uint64_t>(n - 1), 16);
    // The header fields add up to whole bytes, so none of their bits is still pending when the CRC
    // reads the buffer.
    w.put(crc8(w.bytes().data() + frameStart, w.bytes().size() - frameStart), 8);
    for (size_t i = 0; i < best->data.size(); ++i) writeSubframe(w, planFor(best->data[i]), best->bps[i]);
    // Pads the last byte with zeros; without it the CRC would miss the pending bits and the next
    // frame would start inside a byte.
    w.align();
    w.put(crc16(w.bytes().data() + frameStart, w.bytes().size() - frameStart), 16);
  }
  // bytes() returns a reference, so the move hands the buffer over without copying it; the writer
  // is not used afterwards.
  return std::move(w.bytes());
}

}  // namespace assetgen
