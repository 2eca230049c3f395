#pragma once
// A region quad tree for broad-phase queries on a plane: bodies are filed into rectangular nodes
// that split into four when they hold too many; a circle or rectangle query returns the bodies of
// every leaf the area touches (not tested against the area themselves). Nodes are recycled through
// a static pool and every node keeps one reused result list, so steady use does not allocate.
// Main thread only. A 3D point is read on the ground plane: its x and z.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"

class QuadTree {
 public:
  class IQuadTreeBody {
   public:
    virtual ~IQuadTreeBody() = default;
    virtual engine::Vector2 Position() const = 0;
    virtual bool QuadTreeIgnore() const { return false; }  // not consulted by the tree
  };
  using BodyList = std::vector<IQuadTreeBody*>;

  class QuadTreePool {
   public:
    static constexpr int _maxPoolCount = 1024;
    static constexpr int _defaultMaxBodiesPerNode = 6;
    static constexpr int _defaultMaxLevel = 6;
    // A spare node (or a new one) with `bounds`, the parent's limits and the parent's level + 1.
    static QuadTree* GetQuadTree(const engine::Rect& bounds, QuadTree* parent);
    // Clears the tree and keeps it while the pool holds 1024 nodes or fewer; otherwise frees it.
    static void PoolQuadTree(QuadTree* tree);
    static int Count();

   private:
    static std::deque<QuadTree*>& Queue();
  };

  // A root.
  QuadTree(const engine::Rect& bounds, int maxBodiesPerNode = QuadTreePool::_defaultMaxBodiesPerNode,
           int maxLevel = QuadTreePool::_defaultMaxLevel);
  ~QuadTree();
  QuadTree(const QuadTree&) = delete;
  QuadTree& operator=(const QuadTree&) = delete;

  void AddBody(IQuadTreeBody* body);
  // The node's own result list, overwritten by the next query on this node.
  const BodyList& GetBodies(engine::Vector3 point, float radius);
  const BodyList& GetBodies(engine::Vector2 point, float radius);
  const BodyList& GetBodies(const engine::Rect& rect);
  bool ContainsCircle(engine::Vector2 circleCenter, float radius) const;
  bool ContainsRect(const engine::Rect& rect) const;
  // Gives the children back to the pool and empties the node.
  void Clear();
  // Node outlines, children first, in cyan on the ground plane at height 0.1.
  using GizmoLine = std::function<void(engine::Vector3 from, engine::Vector3 to, engine::Color color)>;
  void DrawGizmos(const GizmoLine& drawLine) const;

  const engine::Rect& bounds() const { return _bounds; }
  const BodyList& bodies() const { return _bodies; }
  int level() const { return _curLevel; }
  QuadTree* parent() const { return _parent; }
  bool HasChildren() const { return _childA != nullptr; }
  QuadTree* childA() const { return _childA; }
  QuadTree* childB() const { return _childB; }
  QuadTree* childC() const { return _childC; }
  QuadTree* childD() const { return _childD; }

 private:
  QuadTree() = default;  // a pool node
  void Split();
  QuadTree* ChildFor(engine::Vector2 p) const;
  void CollectCircle(engine::Vector2 c, float r, BodyList& out) const;
  void CollectRect(const engine::Rect& rect, BodyList& out) const;
  BodyList& Cache();

  engine::Rect _bounds;
  BodyList _bodies;
  int _maxBodiesPerNode = QuadTreePool::_defaultMaxBodiesPerNode;
  int _maxLevel = QuadTreePool::_defaultMaxLevel;
  int _curLevel = 0;
  QuadTree* _parent = nullptr;
  QuadTree* _childA = nullptr;
  QuadTree* _childB = nullptr;
  QuadTree* _childC = nullptr;
  QuadTree* _childD = nullptr;
  std::unique_ptr<BodyList> _entCache;
};
