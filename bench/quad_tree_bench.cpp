// Circle queries over 10,000 bodies on a 1000 x 1000 plane: the kit's quad tree (default limits:
// 6 bodies a node, 6 levels), a brute-force scan and Boost.Geometry's R-tree (R*-tree, 16 a node)
// on the same bodies and the same 1,000 query circles. Each query fills a reused list; the quad
// tree returns the bodies of every leaf the circle touches, the R-tree those in the circle's
// bounding box, the scan those in the circle (so the scan does the least work per body it keeps).
// The argument is the radius; items per second are queries per second.
#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <random>
#include <utility>
#include <vector>

#include "game/services/quad_tree.h"

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point = bg::model::point<float, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;

constexpr int kBodies = 10'000;
constexpr int kQueries = 1'000;
constexpr float kSide = 1000;

struct Body final : QuadTree::IQuadTreeBody {
  engine::Vector2 p;
  engine::Vector2 Position() const override { return p; }
};

struct World {
  std::vector<Body> bodies;
  std::vector<engine::Vector2> centres;
  World() {
    std::mt19937 rng(20270103);
    std::uniform_real_distribution<float> u(0, kSide);
    bodies.resize(kBodies);
    for (auto& b : bodies) b.p = {u(rng), u(rng)};
    centres.resize(kQueries);
    for (auto& c : centres) c = {u(rng), u(rng)};
  }
};

const World& TheWorld() {
  static const World world;
  return world;
}

void BM_QuadTreeCircle(benchmark::State& state) {
  const World& w = TheWorld();
  const float r = static_cast<float>(state.range(0));
  QuadTree tree(engine::Rect(0, 0, kSide, kSide));
  for (const auto& b : w.bodies) tree.AddBody(const_cast<Body*>(&b));
  size_t found = 0, q = 0;
  for (auto _ : state) {
    const auto& hits = tree.GetBodies(w.centres[q], r);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
    if (++q == kQueries) q = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["found"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
  tree.Clear();
}

void BM_BruteForceCircle(benchmark::State& state) {
  const World& w = TheWorld();
  const float r = static_cast<float>(state.range(0));
  const float r2 = r * r;
  std::vector<const Body*> hits;
  hits.reserve(256);
  size_t found = 0, q = 0;
  for (auto _ : state) {
    hits.clear();
    const engine::Vector2 c = w.centres[q];
    for (const auto& b : w.bodies) {
      const float dx = b.p.x - c.x, dy = b.p.y - c.y;
      if (dx * dx + dy * dy <= r2) hits.push_back(&b);
    }
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
    if (++q == kQueries) q = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["found"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}

void BM_BoostRTreeCircle(benchmark::State& state) {
  const World& w = TheWorld();
  const float r = static_cast<float>(state.range(0));
  using Value = std::pair<Point, const Body*>;
  std::vector<Value> values;
  values.reserve(w.bodies.size());
  for (const auto& b : w.bodies) values.emplace_back(Point(b.p.x, b.p.y), &b);
  bgi::rtree<Value, bgi::rstar<16>> tree(values.begin(), values.end());  // bulk loaded
  std::vector<Value> hits;
  hits.reserve(256);
  size_t found = 0, q = 0;
  for (auto _ : state) {
    hits.clear();
    const engine::Vector2 c = w.centres[q];
    tree.query(bgi::intersects(Box(Point(c.x - r, c.y - r), Point(c.x + r, c.y + r))), std::back_inserter(hits));
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
    if (++q == kQueries) q = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["found"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_QuadTreeCircle)->Arg(10)->Arg(25)->Arg(50);
BENCHMARK(BM_BruteForceCircle)->Arg(10)->Arg(25)->Arg(50);
BENCHMARK(BM_BoostRTreeCircle)->Arg(10)->Arg(25)->Arg(50);

}  // namespace
