/*
 * Checks how a QuadTree files bodies by position, splits, answers queries and recycles its nodes.
 * AddBody fills a node until it holds more than six bodies; the node then splits into four
 * quarters and passes its bodies down, to level 6 at the deepest. A query returns all the bodies
 * of each leaf its area touches, so a caller has to test the distances itself. Child nodes come
 * from a static pool that outlives the test, which is why the pool tests compare with the count
 * they started from.
 */
#include "game/services/quad_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using engine::Rect;
using engine::Vector2;

namespace {
// A body with a position and nothing else. The tree files pointers to bodies, so a Body must stay
// at its address while it is in a tree.
struct Body : QuadTree::IQuadTreeBody {
  Vector2 p;
  explicit Body(Vector2 at) : p(at) {}
  Vector2 Position() const override { return p; }
};

// Goes down by the rule the tree files by: a point on a midline belongs to the lower or left side.
// A is lower-left, B lower-right, C upper-right and D upper-left. If the tree's rule changes, this
// has to follow.
QuadTree* Leaf(QuadTree* node, Vector2 p) {
  while (node->HasChildren()) {
    const Rect& b = node->bounds();
    const float mx = b.x + b.width / 2, my = b.y + b.height / 2;
    node = p.x <= mx ? (p.y <= my ? node->childA() : node->childD()) : (p.y <= my ? node->childB() : node->childC());
  }
  return node;
}
}  // namespace

TEST(QuadTree, SplitsPastTheLimitIntoQuarters) {
  struct Case {
    Vector2 at;
    char quarter;  // the root child that files it
  };
  const Case cases[] = {
      {{10, 10}, 'A'}, {{90, 10}, 'B'}, {{90, 90}, 'C'}, {{10, 90}, 'D'},
      {{50, 50}, 'A'},  // on both midlines: lower-left
      {{50, 90}, 'D'},  // on the vertical midline: left
      {{90, 50}, 'B'},  // on the horizontal midline: lower
  };
  QuadTree root(Rect(0, 0, 100, 100));
  std::vector<Body> bodies;
  // The vector is filled before any address is taken, since a growing vector may move its elements
  // and leave the tree with dead pointers.
  for (const auto& c : cases) bodies.emplace_back(c.at);
  for (int i = 0; i < 6; ++i) root.AddBody(&bodies[static_cast<size_t>(i)]);
  EXPECT_FALSE(root.HasChildren()) << "six bodies fit one node";
  root.AddBody(&bodies[6]);
  ASSERT_TRUE(root.HasChildren()) << "the seventh splits it";
  // After the split the bodies live in the children; one left behind in the root would be missed
  // by the search below.
  EXPECT_TRUE(root.bodies().empty());
  for (size_t i = 0; i < std::size(cases); ++i) {
    QuadTree* child = nullptr;
    switch (cases[i].quarter) {
      case 'A': child = root.childA(); break;
      case 'B': child = root.childB(); break;
      case 'C': child = root.childC(); break;
      default: child = root.childD(); break;
    }
    const auto& held = child->bodies();
    EXPECT_NE(std::find(held.begin(), held.end(), &bodies[i]), held.end()) << i;
    EXPECT_EQ(child->level(), 1);
    EXPECT_EQ(child->parent(), &root);
  }
  EXPECT_EQ(root.childB()->bounds(), Rect(50, 0, 50, 50));
  EXPECT_EQ(root.childC()->bounds(), Rect(50, 50, 50, 50));
  EXPECT_EQ(root.childD()->bounds(), Rect(0, 50, 50, 50));
}

TEST(QuadTree, BodiesAtOnePointEndInTheDeepestLeaf) {
  QuadTree root(Rect(0, 0, 64, 64));
  std::vector<Body> bodies(20, Body({3, 3}));
  for (auto& b : bodies) root.AddBody(&b);
  // In x and in y alike, the node around 3 shrinks from 0-64 through 32, 16 and 8 to 0-4 at level
  // 4. As 3 is above the midline 2, level 5 is 2-4; its midline is 3, so level 6 is 2-3.
  QuadTree* leaf = Leaf(&root, {3, 3});
  EXPECT_EQ(leaf->level(), 6);
  EXPECT_EQ(leaf->bodies().size(), 20u) << "a leaf at level 6 keeps any number";
  EXPECT_EQ(leaf->bounds(), Rect(2, 2, 1, 1));  // (3, 3) lies on the midlines: lower-left
}

TEST(QuadTree, CircleQueriesReturnWholeLeavesInOneReusedList) {
  QuadTree root(Rect(0, 0, 100, 100));
  std::vector<Body> bodies;
  for (Vector2 p : {Vector2(5, 5), Vector2(45, 45), Vector2(10, 40), Vector2(60, 10), Vector2(80, 80), Vector2(20, 70),
                    Vector2(70, 60)})
    bodies.emplace_back(p);
  for (auto& b : bodies) root.AddBody(&b);
  ASSERT_TRUE(root.HasChildren());
  // Touches only the lower-left quarter; (45, 45) lies outside the circle but is filed there.
  const QuadTree::BodyList& first = root.GetBodies(Vector2(10, 10), 8);
  // Copied because the next query overwrites the list that `first` refers to.
  std::vector<const QuadTree::IQuadTreeBody*> got(first.begin(), first.end());
  EXPECT_EQ(got.size(), 3u);
  for (size_t i : {0u, 1u, 2u}) EXPECT_NE(std::find(got.begin(), got.end(), &bodies[i]), got.end()) << i;
  // The same list object, overwritten by the next query.
  const QuadTree::BodyList& second = root.GetBodies(engine::Vector3(80, 0, 80), 5);
  EXPECT_EQ(&first, &second);
  ASSERT_EQ(second.size(), 2u);  // C holds (80, 80) and (70, 60)
  // A spans 0 to 50 in x, so it shares just the line x = 50 with this rectangle, and that is not
  // enough: its three bodies stay out and B's one is returned. For circles, touching the edge does
  // count.
  const QuadTree::BodyList& rect = root.GetBodies(Rect(50, 0, 10, 10));  // touches A's edge only
  EXPECT_EQ(&rect, &first);
  EXPECT_EQ(rect.size(), 1u);
  EXPECT_EQ(rect[0], &bodies[3]);
}

TEST(QuadTree, CircleTestAgainstANode) {
  QuadTree root(Rect(0, 0, 10, 10));
  struct Case {
    Vector2 c;
    float r;
    bool touches;
  };
  // What counts is the distance from the centre to the nearest point of the node, and an equal
  // radius touches. From (13, 13) the nearest point is the corner (10, 10), about 4.243 away, so
  // 4.25 reaches it and 4.2 does not.
  const Case cases[] = {
      {{5, 5}, 1, true},     {{15, 5}, 5, true},  {{15.1f, 5}, 5, false}, {{13, 13}, 4.25f, true},
      {{13, 13}, 4.2f, false}, {{-3, 5}, 3, true}, {{5, -3.5f}, 3, false},
  };
  for (const auto& c : cases) EXPECT_EQ(root.ContainsCircle(c.c, c.r), c.touches) << c.c.x << "," << c.c.y << " r" << c.r;
}

TEST(QuadTree, ClearGivesEveryNodeBackAndSplitsReuseThem) {
  const int before = QuadTree::QuadTreePool::Count();
  QuadTree root(Rect(0, 0, 64, 64));
  std::vector<Body> bodies(7, Body({3, 3}));  // splits down to level 6: 6 x 4 nodes
  for (auto& b : bodies) root.AddBody(&b);
  EXPECT_EQ(QuadTree::QuadTreePool::Count(), before - 24);
  root.Clear();
  EXPECT_FALSE(root.HasChildren());
  EXPECT_TRUE(root.bodies().empty());
  EXPECT_EQ(QuadTree::QuadTreePool::Count(), before);
  // A cleared root can be filled again at once and takes the same 24 nodes back out of the pool.
  for (auto& b : bodies) root.AddBody(&b);
  EXPECT_EQ(QuadTree::QuadTreePool::Count(), before - 24);
  QuadTree* leaf = Leaf(&root, {3, 3});
  EXPECT_EQ(leaf->level(), 6);
  EXPECT_EQ(leaf->bodies().size(), 7u);
  root.Clear();
  EXPECT_EQ(QuadTree::QuadTreePool::Count(), before);
}

TEST(QuadTree, PoolKeepsAtMostOneMoreThanItsSize) {
  const int before = QuadTree::QuadTreePool::Count();
  std::vector<QuadTree*> taken;
  // Asks for eight more than the pool holds, so the last eight have to be new, and the count stops
  // at 0 and does not go below.
  for (int i = 0; i < before + 8; ++i) taken.push_back(QuadTree::QuadTreePool::GetQuadTree(Rect(0, 0, 1, 1), nullptr));
  EXPECT_EQ(QuadTree::QuadTreePool::Count(), 0);
  for (QuadTree* t : taken) QuadTree::QuadTreePool::PoolQuadTree(t);
  EXPECT_EQ(QuadTree::QuadTreePool::Count(), QuadTree::QuadTreePool::_maxPoolCount + 1);
  // Handing back a null pointer must do no harm.
  QuadTree::QuadTreePool::PoolQuadTree(nullptr);
}

TEST(QuadTree, GizmosOutlineChildrenFirst) {
  QuadTree root(Rect(0, 0, 8, 8));
  std::vector<Body> bodies(7, Body({1, 1}));
  for (auto& b : bodies) root.AddBody(&b);
  int lines = 0;
  engine::Vector3 last;
  root.DrawGizmos([&](engine::Vector3 from, engine::Vector3 to, engine::Color c) {
    ++lines;
    // Overwritten by each line, so after the call it holds the start of the last one drawn.
    last = from;
    EXPECT_EQ(c, (engine::Color{0, 1, 1, 1}));
    EXPECT_FLOAT_EQ(from.y, 0.1f);
  });
  // Seven bodies at one point split one node on each level from 0 to 5, which gives the root and
  // 24 children. At four edges each that makes 100 lines.
  EXPECT_EQ(lines, 4 * (1 + 4 * 6));
  EXPECT_EQ(last, engine::Vector3(0, 0.1f, 8));  // the root's last edge comes last
  root.Clear();
}
