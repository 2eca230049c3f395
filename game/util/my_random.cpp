/*
 * Turns the raw output of one shared std::mt19937, held by the singleton instance, into ranges,
 * picks, splits, points and codes. The two Range functions pass that generator to IntDraw or
 * UnitDraw, and the other helpers build on Range, so the number and order of draws decide later
 * results. String differs: after its first character it normally uses short-lived generators
 * seeded from the clock.
 */
#include "game/util/my_random.h"

#include <chrono>
#include <cmath>
#include <numeric>

#include "engine/clock.h"
#include "engine/log.h"

namespace KivUtils {
namespace {

uint32_t ClockSeed() {
  return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A code generator restarted this often on a frozen clock would never finish: after that many
// starts the repeat is drawn again instead.
constexpr int kCodeRestarts = 1000;

}  // namespace

MyRandom::MyRandom() : random(ClockSeed()) {}

int MyRandom::IntDraw(std::mt19937& gen, int min, int max) {
  // Taken before the range check, so an empty range also uses up one output and later draws keep
  // their place in the sequence.
  const uint32_t bits = gen();
  if (max <= min) return min;
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiplying by the range and keeping the high 32 bits scales the draw: for [1, 101) and bits
  // 2147483648, the shifted product is 50, giving 51. The 64-bit types hold spans wider than an
  // int.
  return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(bits) * range) >> 32));
}

// A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and rounding cannot
// reach 1.
float MyRandom::UnitDraw(std::mt19937& gen) { return static_cast<float>(gen() >> 8) * (1.0f / 16777216.0f); }

int MyRandom::Range(int min, int max) { return IntDraw(Gen(), min, max); }

float MyRandom::Range(float min, float max) { return min + UnitDraw(Gen()) * (max - min); }

bool MyRandom::Bool() { return Range(0.0f, 1.0f) > 0.5f; }

void MyRandom::SetSeed(int seed) { Instance().random = std::mt19937(static_cast<uint32_t>(seed)); }

void MyRandom::ResetSeed() { Instance().random = std::mt19937(ClockSeed()); }

int MyRandom::WeightIndex(const std::vector<int>& weights, int limitCount) {
  int n = static_cast<int>(weights.size());
  if (limitCount > 0) n = std::min(n, limitCount);
  if (n <= 0) {
    Range(1, 1);
    return -1;
  }
  const int64_t s = std::accumulate(weights.begin(), weights.begin() + n, int64_t{0});
  // With weights {2, 0, 3} r runs from 1 to 5: 1 and 2 pick index 0, 3 to 5 pick index 2, and the
  // zero weight cannot win. When all are 0, r is 1 and no running total reaches it. The cap keeps
  // the exclusive upper bound within an int.
  const int r = Range(1, static_cast<int>(std::min<int64_t>(s, INT32_MAX - 1) + 1));
  int64_t total = 0;
  for (int i = 0; i < n; ++i) {
    total += weights[i];
    if (total >= r) return i;
  }
  return -1;
}

std::vector<int> MyRandom::SplitInt(int sum, int piece) {
  if (piece <= 1) return {sum};
  std::vector<int> parts;
  int a = sum;
  int drawn = 0;
  for (int k = 0; k < piece - 1; ++k) {
    const float u = Range(0.0f, 1.0f);
    // A part takes at most half of what is left, rounded up. For sum 10, three pieces and draws of
    // 0.5, b is 3 then 2, and the result is {5, 2, 3}.
    const int b = static_cast<int>(std::ceil(u * static_cast<float>(a / 2)));
    parts.insert(parts.begin(), b);
    drawn += b;
    a -= b;
  }
  parts.insert(parts.begin(), sum - drawn);
  return parts;
}

std::vector<float> MyRandom::SplitFloat(float sum, int piece) {
  if (piece <= 1) return {sum};
  std::vector<float> parts;
  float total = 0;
  for (int k = 0; k < piece; ++k) {
    const float u = Range(0.0f, 1.0f);
    parts.insert(parts.begin(), u);
    total += u;
  }
  // Every draw 0 would divide by zero: an even split is the only fair answer then.
  for (float& p : parts) p = total > 0 ? p * (sum / total) : sum / static_cast<float>(piece);
  return parts;
}

engine::Vector2 MyRandom::Circle2D(float radius) { return Circle2D(0, radius); }

engine::Vector2 MyRandom::Circle2D(float rMin, float rMax) {
  const float r = Range(rMin, rMax);
  const float angle = Range(0.0f, 6.2831855f);
  return {r * std::cos(angle), r * std::sin(angle)};
}

engine::Vector3 MyRandom::Circle3D(float rMin, float rMax, engine::Vector3 direction) {
  const engine::Vector2 p = Circle2D(rMin, rMax);
  if (direction == engine::Vector3::up() || direction == engine::Vector3::down()) return {p.x, 0, p.y};
  return {p.x, p.y, 0};
}

std::vector<int> MyRandom::GetNoRepeatIdList(int size, int min, int max) {
  const int64_t span = std::max<int64_t>(0, static_cast<int64_t>(max) - min);
  // Zero is never handed out, so it is not counted: [-2, 3) spans 5 integers but holds 4 ids.
  const int64_t available = span - (min <= 0 && 0 < max ? 1 : 0);
  if (size > available) {
    engine::Log::Warning("MyRandom.GetNoRepeatIdList: " + std::to_string(size) + " ids asked of [" +
                         std::to_string(min) + ", " + std::to_string(max) + "), which holds " +
                         std::to_string(available));
    size = static_cast<int>(available);
  }
  std::vector<int> ids;
  // Zeros and repeats are drawn again, which can end only because size was cut to what the range
  // holds.
  while (static_cast<int>(ids.size()) < size) {
    const int v = Range(min, max);
    if (v != 0 && std::find(ids.begin(), ids.end(), v) == ids.end()) ids.push_back(v);
  }
  return ids;
}

const std::vector<std::string>& MyRandom::CodeAlphabet() {
  static const std::vector<std::string> alphabet = [] {
    const std::string text =
        "0,1,2,3,4,5,6,7,8,9,a,b,c,d,e,f,g,h,i,j,k,l,m,n,p,q,r,s,t,u,v,w,x,y,z,A,B,C,D,E,F,G,H,I,J,K,L,M,N,P,P,Q,R,S,"
        "T,U,V,W,X,Y,Z";
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
      out.push_back(text.substr(start, comma - start));
    out.push_back(text.substr(start));
    return out;
  }();
  return alphabet;
}

std::string MyRandom::String(int codeLength) {
  if (codeLength < 1) return "";
  const auto& alphabet = CodeAlphabet();
  const int count = static_cast<int>(alphabet.size());
  for (int attempt = 1;; ++attempt) {
    std::string code;
    int previous = -1;
    bool repeated = false;
    for (int position = 1; position <= codeLength; ++position) {
      int index;
      if (position == 1) {
        index = Range(0, count);
      } else {
        // Unsigned so the product wraps as 32-bit arithmetic does, instead of overflowing.
        const uint32_t seed = static_cast<uint32_t>(position) * static_cast<uint32_t>(previous) *
                              static_cast<uint32_t>(engine::Clock::LocalTicks());
        // The local generator leaves the shared one untouched. Its seed depends only on position,
        // previous index and clock, so on a frozen clock a retry here would repeat the same index;
        // starting over with a new first character can change the chain.
        std::mt19937 fresh(seed);
        index = IntDraw(fresh, 0, count);
        if (index == previous) {
          if (attempt < kCodeRestarts) {
            repeated = true;
            break;
          }
          while (index == previous) index = Range(0, count);
        }
      }
      code += alphabet[index];
      previous = index;
    }
    if (!repeated) return code;
  }
}

void MyRandom::Test() {
  // The shared generator stays on this sequence afterwards, so later draws continue from it.
  SetSeed(1000);
  std::string line;
  for (int i = 0; i < 10; ++i) line += std::to_string(Range(1, 100)) + ",";
  engine::Log::Info(line);
}

}  // namespace KivUtils
