// Wheeler and Needham's corrected block TEA: delta 0x9E3779B9, 6 + 52 / n rounds.
// Blocks need at least two words; the container guarantees that.
#include "core/Xxtea.h"

namespace assetgen {

namespace {
constexpr uint32_t kDelta = 0x9E3779B9u;
// y and z are the words after and before position p. Decryption must repeat each step with
// identical arguments, or its subtraction does not cancel the addition.
inline uint32_t mx(uint32_t y, uint32_t z, uint32_t sum, uint32_t p, uint32_t e, const uint32_t k[4]) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}
}  // namespace

void xxteaEncrypt(std::vector<uint32_t>& v, const uint32_t key[4]) {
  const uint32_t n = static_cast<uint32_t>(v.size());
  if (n < 2) return;
  // Short blocks get more rounds: n = 2 gives 32, n = 53 or more gives 6.
  uint32_t rounds = 6 + 52 / n, sum = 0, z = v[n - 1], y;
  do {
    sum += kDelta;
    uint32_t e = (sum >> 2) & 3, p;
    for (p = 0; p < n - 1; ++p) {
      y = v[p + 1];
      z = v[p] += mx(y, z, sum, p, e, key);
    }
    y = v[0];
    // The loop leaves p at n - 1, which selects this word's key; y wraps round to the already
    // changed v[0].
    z = v[n - 1] += mx(y, z, sum, p, e, key);
  } while (--rounds);
}

void xxteaDecrypt(std::vector<uint32_t>& v, const uint32_t key[4]) {
  const uint32_t n = static_cast<uint32_t>(v.size());
  if (n < 2) return;
  // Starts at the sum of the last encryption round, modulo 2^32, then undoes rounds and words in
  // reverse.
  uint32_t rounds = 6 + 52 / n, sum = rounds * kDelta, y = v[0], z;
  do {
    uint32_t e = (sum >> 2) & 3, p;
    for (p = n - 1; p > 0; --p) {
      z = v[p - 1];
      y = v[p] -= mx(y, z, sum, p, e, key);
    }
    z = v[n - 1];
    y = v[0] -= mx(y, z, sum, p, e, key);
    sum -= kDelta;
  } while (--rounds);
}

}  // namespace assetgen
