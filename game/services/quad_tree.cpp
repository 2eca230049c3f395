#include "game/services/quad_tree.h"

#include <cmath>

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// ---- pool ----

std::deque<QuadTree*>& QuadTree::QuadTreePool::Queue() {
  // Filled with 1024 nodes on first use; the nodes live as long as the process.
  static std::deque<QuadTree*>* queue = [] {
    auto* q = new std::deque<QuadTree*>();
    for (int i = 0; i < _maxPoolCount; ++i) q->push_back(new QuadTree());
    return q;
  }();
  return *queue;
}

int QuadTree::QuadTreePool::Count() { return static_cast<int>(Queue().size()); }

QuadTree* QuadTree::QuadTreePool::GetQuadTree(const Rect& bounds, QuadTree* parent) {
  auto& queue = Queue();
  QuadTree* tree = nullptr;
  if (queue.empty()) {
    tree = new QuadTree();
  } else {
    tree = queue.front();
    queue.pop_front();
  }
  tree->_bounds = bounds;
  tree->_parent = parent;
  if (parent) {
    tree->_maxBodiesPerNode = parent->_maxBodiesPerNode;
    tree->_maxLevel = parent->_maxLevel;
    tree->_curLevel = parent->_curLevel + 1;
  } else {
    tree->_curLevel = 0;
  }
  return tree;
}

void QuadTree::QuadTreePool::PoolQuadTree(QuadTree* tree) {
  if (tree == nullptr) return;
  tree->Clear();
  tree->_parent = nullptr;
  auto& queue = Queue();
  if (static_cast<int>(queue.size()) <= _maxPoolCount)
    queue.push_back(tree);
  else
    delete tree;
}

// ---- node ----

QuadTree::QuadTree(const Rect& bounds, int maxBodiesPerNode, int maxLevel)
    : _bounds(bounds), _maxBodiesPerNode(maxBodiesPerNode), _maxLevel(maxLevel) {
  _bodies.reserve(static_cast<size_t>(maxBodiesPerNode) + 1);
}

QuadTree::~QuadTree() { Clear(); }

QuadTree* QuadTree::ChildFor(Vector2 p) const {
  const float mx = _bounds.x + _bounds.width / 2, my = _bounds.y + _bounds.height / 2;
  // A point on a midline belongs to the lower or left side.
  if (p.x <= mx) return p.y <= my ? _childA : _childD;
  return p.y <= my ? _childB : _childC;
}

void QuadTree::AddBody(IQuadTreeBody* body) {
  if (body == nullptr) return;
  QuadTree* node = this;
  Vector2 p;
  bool havePosition = false;
  while (node->_childA) {
    if (!havePosition) {
      p = body->Position();
      havePosition = true;
    }
    node = node->ChildFor(p);
  }
  node->_bodies.push_back(body);
  if (static_cast<int>(node->_bodies.size()) > node->_maxBodiesPerNode && node->_curLevel < node->_maxLevel)
    node->Split();
}

void QuadTree::Split() {
  const float hw = _bounds.width / 2, hh = _bounds.height / 2;
  const float x = _bounds.x, y = _bounds.y;
  _childA = QuadTreePool::GetQuadTree(Rect(x, y, hw, hh), this);
  _childB = QuadTreePool::GetQuadTree(Rect(x + hw, y, hw, hh), this);
  _childC = QuadTreePool::GetQuadTree(Rect(x + hw, y + hh, hw, hh), this);
  _childD = QuadTreePool::GetQuadTree(Rect(x, y + hh, hw, hh), this);
  // From the last body to the first, each into its quarter (which may split in turn).
  for (size_t i = _bodies.size(); i-- > 0;) {
    IQuadTreeBody* body = _bodies[i];
    _bodies.pop_back();
    ChildFor(body->Position())->AddBody(body);
  }
}

QuadTree::BodyList& QuadTree::Cache() {
  if (!_entCache) {
    _entCache = std::make_unique<BodyList>();
    _entCache->reserve(64);
  }
  return *_entCache;
}

const QuadTree::BodyList& QuadTree::GetBodies(Vector3 point, float radius) { return GetBodies(Vector2(point.x, point.z), radius); }

const QuadTree::BodyList& QuadTree::GetBodies(Vector2 point, float radius) {
  BodyList& out = Cache();
  out.clear();
  CollectCircle(point, radius, out);
  return out;
}

const QuadTree::BodyList& QuadTree::GetBodies(const Rect& rect) {
  BodyList& out = Cache();
  out.clear();
  CollectRect(rect, out);
  return out;
}

namespace {
// The circle test on a rectangle given by its corner and half sizes.
inline bool TouchesCircle(float x, float y, float hw, float hh, Vector2 c, float r) {
  const float dx = std::fabs(c.x - (x + hw));
  const float dy = std::fabs(c.y - (y + hh));
  if (dx > r + hw || dy > r + hh) return false;
  if (dx <= hw || dy <= hh) return true;
  const float ex = dx - hw, ey = dy - hh;
  return ex * ex + ey * ey <= r * r;
}
}  // namespace

void QuadTree::CollectCircle(Vector2 c, float r, BodyList& out) const {
  if (!_childA) {
    out.insert(out.end(), _bodies.begin(), _bodies.end());
    return;
  }
  // The quarters' rectangles follow from this node's (Split makes them the same way), so a child
  // is only read when the circle reaches it.
  const float hw = _bounds.width / 2, hh = _bounds.height / 2;
  const float x = _bounds.x, y = _bounds.y;
  const float qw = hw / 2, qh = hh / 2;
  if (TouchesCircle(x, y, qw, qh, c, r)) _childA->CollectCircle(c, r, out);
  if (TouchesCircle(x + hw, y, qw, qh, c, r)) _childB->CollectCircle(c, r, out);
  if (TouchesCircle(x + hw, y + hh, qw, qh, c, r)) _childC->CollectCircle(c, r, out);
  if (TouchesCircle(x, y + hh, qw, qh, c, r)) _childD->CollectCircle(c, r, out);
}

void QuadTree::CollectRect(const Rect& rect, BodyList& out) const {
  if (!_childA) {
    out.insert(out.end(), _bodies.begin(), _bodies.end());
    return;
  }
  for (const QuadTree* child : {_childA, _childB, _childC, _childD})
    if (child->ContainsRect(rect)) child->CollectRect(rect, out);
}

bool QuadTree::ContainsCircle(Vector2 c, float r) const {
  return TouchesCircle(_bounds.x, _bounds.y, _bounds.width / 2, _bounds.height / 2, c, r);
}

bool QuadTree::ContainsRect(const Rect& rect) const { return _bounds.Overlaps(rect); }

void QuadTree::Clear() {
  if (_childA) {
    QuadTree* children[] = {_childA, _childB, _childC, _childD};
    _childA = _childB = _childC = _childD = nullptr;
    for (QuadTree* child : children) QuadTreePool::PoolQuadTree(child);
  }
  _bodies.clear();
}

void QuadTree::DrawGizmos(const GizmoLine& drawLine) const {
  if (!drawLine) return;
  for (const QuadTree* child : {_childA, _childB, _childC, _childD})
    if (child) child->DrawGizmos(drawLine);
  const float y = 0.1f;
  const Vector3 a(_bounds.xMin(), y, _bounds.yMin()), b(_bounds.xMax(), y, _bounds.yMin());
  const Vector3 c(_bounds.xMax(), y, _bounds.yMax()), d(_bounds.xMin(), y, _bounds.yMax());
  const engine::Color cyan{0, 1, 1, 1};
  drawLine(a, b, cyan);
  drawLine(b, c, cyan);
  drawLine(c, d, cyan);
  drawLine(d, a, cyan);
}
