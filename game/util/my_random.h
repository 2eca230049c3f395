#pragma once
// The kit's random functions over one shared seedable generator of their own (the engine's Random
// is separate and never touched here): ranges, coin flips, uniform and weighted picks, shuffles,
// random splits, points on a circle, distinct ids and codes. Integer draws are uniform over
// [min, max); a float draw is min + u * (max - min) with u in [0, 1).
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/util/singleton.h"

namespace KivUtils {

class MyRandom : public Singleton<MyRandom> {
 public:
  // The shared generator, seeded from the clock when the singleton is made. std::mt19937 gives
  // the same sequence for a seed on every machine, and our draws map it the same way everywhere.
  std::mt19937 random;

  static int Range(int min, int max);        // min when max <= min (a draw is still made)
  static float Range(float min, float max);
  static bool Bool();
  static void SetSeed(int seed);
  static void ResetSeed();

  // One element, uniform; a default value for an empty list; the only element without a draw.
  template <class C>
  static auto List(const C& list) -> typename C::value_type;
  template <class C>
  static auto Array(const C& array) -> typename C::value_type { return List(array); }
  // One element by integer weight; the last element when no weight wins.
  template <class T>
  static T ListWeight(const std::vector<T>& list, const std::vector<int>& weights);
  // An index by weight among the first limitCount weights (all when limitCount <= 0), or -1.
  static int WeightIndex(const std::vector<int>& weights, int limitCount = 0);
  // Up to `count` distinct elements in pick order (the whole list when it has fewer than two).
  template <class T>
  static std::vector<T> ListMult(const std::vector<T>& list, int count);
  template <class T>
  static std::vector<T> ListMultWeight(const std::vector<T>& list, const std::vector<int>& weights, int count);
  template <class T>
  static std::vector<T> Shuffle(const std::vector<T>& inputList);
  template <class T>
  static void ShuffleSelf(std::vector<T>& inputList);

  // `piece` integers summing to `sum`: the remainder first, then the drawn parts newest first.
  static std::vector<int> SplitInt(int sum, int piece);
  static std::vector<float> SplitFloat(float sum, int piece);
  // A point at a uniform random angle and radius (so points cluster towards the centre).
  static engine::Vector2 Circle2D(float radius);
  static engine::Vector2 Circle2D(float rMin, float rMax);
  // The same point laid flat (x, 0, y) for an up or down direction, else upright (x, y, 0).
  static engine::Vector3 Circle3D(float rMin, float rMax, engine::Vector3 direction);
  // `size` distinct non-zero integers from [min, max), in the order drawn. A request for more than
  // the range holds gets all it holds (logged) instead of drawing for ever.
  static std::vector<int> GetNoRepeatIdList(int size, int min, int max);
  // A code of `codeLength` characters from the alphabet below; no character repeats the one before.
  static std::string String(int codeLength);
  // Reseeds with 1000 and logs ten draws of Range(1, 100).
  static void Test();

  // 61 entries: no o in either case, P twice.
  static const std::vector<std::string>& CodeAlphabet();

 private:
  friend class Singleton<MyRandom>;
  MyRandom();
  static std::mt19937& Gen() { return Instance().random; }
  static int IntDraw(std::mt19937& gen, int min, int max);
  static float UnitDraw(std::mt19937& gen);  // [0, 1)
};

// ---- templates ----

template <class C>
auto MyRandom::List(const C& list) -> typename C::value_type {
  const int n = static_cast<int>(list.size());
  if (n == 0) return {};
  if (n == 1) return list[0];
  return list[Range(0, n)];
}

template <class T>
T MyRandom::ListWeight(const std::vector<T>& list, const std::vector<int>& weights) {
  if (list.empty()) return {};
  if (list.size() == 1) return list[0];
  const int i = WeightIndex(weights, static_cast<int>(list.size()));
  if (i < 0 || i >= static_cast<int>(list.size())) return list.back();
  return list[i];
}

template <class T>
std::vector<T> MyRandom::ListMult(const std::vector<T>& list, int count) {
  std::vector<T> rest = list;
  if (rest.size() < 2) return rest;
  count = std::min(count, static_cast<int>(rest.size()));
  std::vector<T> picked;
  for (int k = 0; k < count; ++k) {
    const int i = Range(0, static_cast<int>(rest.size()));
    picked.push_back(std::move(rest[i]));
    rest.erase(rest.begin() + i);
  }
  return picked;
}

template <class T>
std::vector<T> MyRandom::ListMultWeight(const std::vector<T>& list, const std::vector<int>& weights, int count) {
  std::vector<T> rest = list;
  std::vector<int> restWeights = weights;
  if (rest.size() < 2) return rest;
  count = std::min(count, static_cast<int>(rest.size()));
  std::vector<T> picked;
  for (int k = 0; k < count; ++k) {
    int i = WeightIndex(restWeights, static_cast<int>(rest.size()));
    // No winner (all weights 0) or past the weights given: the last weight's element, as ListWeight
    // falls back on the last element; with no weights left, the last element.
    const int lastWeight = static_cast<int>(std::min(restWeights.size(), rest.size())) - 1;
    if (i < 0 || i > lastWeight) i = lastWeight >= 0 ? lastWeight : static_cast<int>(rest.size()) - 1;
    picked.push_back(std::move(rest[i]));
    rest.erase(rest.begin() + i);
    if (i < static_cast<int>(restWeights.size())) restWeights.erase(restWeights.begin() + i);
  }
  return picked;
}

template <class T>
std::vector<T> MyRandom::Shuffle(const std::vector<T>& inputList) {
  std::vector<T> rest = inputList;
  std::vector<T> out;
  out.reserve(rest.size());
  while (!rest.empty()) {
    const int i = Range(0, static_cast<int>(rest.size()));
    out.push_back(std::move(rest[i]));
    rest.erase(rest.begin() + i);
  }
  return out;
}

template <class T>
void MyRandom::ShuffleSelf(std::vector<T>& inputList) {
  std::vector<T> shuffled = Shuffle(inputList);
  inputList.clear();
  for (T& v : shuffled) inputList.push_back(std::move(v));
}

}  // namespace KivUtils
