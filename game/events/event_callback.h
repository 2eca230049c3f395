#pragma once
// A listener of the event bus: a handler bound to a receiving object (or a free function) that
// compares equal to every other callback naming the same handler on the same object. Code builds a
// fresh callback from (this, &Type::Handler) both to add and to remove, so removal works by equality.
#include <cstddef>
#include <cstring>
#include <memory>
#include <tuple>
#include <type_traits>

namespace KivEvents {

namespace detail {
// One address per list of argument types: the signature kind of a callback or of a dispatch.
template <class... A>
struct KindTag {
  static constexpr char id = 0;
};
template <class... A>
inline constexpr const void* kKindOf = &KindTag<A...>::id;

// Handlers may take their arguments by value or by const reference; both are the same kind.
template <class P>
inline constexpr bool kTakesArgument = !std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>;
template <class Params, class Kind>
struct SameKind : std::false_type {};
template <class... P, class... A>
  requires(sizeof...(P) == sizeof...(A))
struct SameKind<std::tuple<P...>, std::tuple<A...>>
    : std::bool_constant<(std::is_same_v<std::remove_cvref_t<P>, A> && ...) && (kTakesArgument<P> && ...)> {};

// Engine objects share a liveness block; a callback keeps a view of its `alive` flag so that a
// listener whose component was destroyed is skipped instead of being called through a dangling pointer.
template <class R>
std::shared_ptr<const bool> LifeOf(R* receiver) {
  if constexpr (requires { receiver->life()->alive; }) {
    const auto& life = receiver->life();
    if (life) return std::shared_ptr<const bool>(life, &life->alive);
  }
  return nullptr;
}
}  // namespace detail

class EventCallback {
 public:
  // The signature kind (argument types) this callback takes.
  const void* kind() const { return mOps->kind; }
  // The address of the whole receiving object, whatever pointer type it was passed in by (nullptr
  // for a free function).
  const void* receiver() const { return mIdentity; }
  // False once the receiving engine object has been destroyed.
  bool alive() const { return !mAlive || *mAlive; }
  // `packedArgs` points at a std::tuple<const A&...> of this callback's kind.
  void Invoke(const void* packedArgs) const { mOps->invoke(*this, packedArgs); }

  // Equal when they name the same handler on the same whole object: a listener added through a
  // base pointer is removed through a derived one (the two pointers may differ in value and type).
  friend bool operator==(const EventCallback& a, const EventCallback& b) {
    return a.mOps->kind == b.mOps->kind && a.mOps->same == b.mOps->same && a.mIdentity == b.mIdentity &&
           a.mOps->same(a, b);
  }

 protected:
  // One table per (receiver type, handler type). `same` is one function per handler type: equal
  // `same` functions mean equal handler types, so it may compare the stored handlers as what they are.
  struct Ops {
    const void* kind;
    void (*invoke)(const EventCallback&, const void*);
    bool (*same)(const EventCallback&, const EventCallback&);
  };

  EventCallback() = default;

  template <class F>
  void StoreHandler(F handler) {
    static_assert(sizeof(F) <= sizeof(mHandler) && std::is_trivially_copyable_v<F>);
    std::memcpy(mHandler, &handler, sizeof(F));
  }
  template <class F>
  F LoadHandler() const {
    F handler;
    std::memcpy(&handler, mHandler, sizeof(F));
    return handler;
  }

  const Ops* mOps = nullptr;
  void* mReceiver = nullptr;        // as passed, for the call
  const void* mIdentity = nullptr;  // the most derived object, for equality
  std::shared_ptr<const bool> mAlive;
  alignas(void*) unsigned char mHandler[2 * sizeof(void*)] = {};
};

// A callback of one signature kind: GlobalDelegate<> takes no argument, GlobalDelegate<int> one
// integer, and so on up to five. The kind is the list of argument types, so GlobalDelegate<int> and
// GlobalDelegate<std::string> differ.
template <class... A>
class GlobalDelegate : public EventCallback {
  static_assert(sizeof...(A) <= 5, "a bus callback takes at most five arguments");
  static_assert((std::is_same_v<A, std::remove_cvref_t<A>> && ...), "kinds list plain value types");

 public:
  template <class R, class C, class... P>
    requires std::is_base_of_v<C, R> && detail::SameKind<std::tuple<P...>, std::tuple<A...>>::value
  GlobalDelegate(R* receiver, void (C::*handler)(P...)) {
    Bind<R, C, void (C::*)(P...)>(receiver, handler);
  }
  template <class R, class C, class... P>
    requires std::is_base_of_v<C, R> && detail::SameKind<std::tuple<P...>, std::tuple<A...>>::value
  GlobalDelegate(R* receiver, void (C::*handler)(P...) const) {
    Bind<R, C, void (C::*)(P...) const>(receiver, handler);
  }
  template <class... P>
    requires detail::SameKind<std::tuple<P...>, std::tuple<A...>>::value
  GlobalDelegate(void (*handler)(P...)) {  // NOLINT: a free function is a callback as it stands
    using F = void (*)(P...);
    static constexpr Ops kOps{detail::kKindOf<A...>, &InvokeFree<F>, &Same<F>};
    mOps = &kOps;
    StoreHandler(handler);
  }

 private:
  template <class R, class C, class F>
  void Bind(R* receiver, F handler) {
    static constexpr Ops kOps{detail::kKindOf<A...>, &InvokeMember<R, F>, &Same<F>};
    mOps = &kOps;
    mReceiver = const_cast<void*>(static_cast<const void*>(receiver));
    if constexpr (std::is_polymorphic_v<R>)
      mIdentity = dynamic_cast<const void*>(receiver);
    else
      mIdentity = mReceiver;
    mAlive = detail::LifeOf(receiver);
    StoreHandler(handler);
  }

  template <class R, class F>
  static void InvokeMember(const EventCallback& cb, const void* packedArgs) {
    const auto& self = static_cast<const GlobalDelegate&>(cb);
    R* receiver = static_cast<R*>(self.mReceiver);
    F handler = self.template LoadHandler<F>();
    if constexpr (sizeof...(A) == 0) {
      (receiver->*handler)();
    } else {
      const auto& args = *static_cast<const std::tuple<const A&...>*>(packedArgs);
      std::apply([&](const A&... a) { (receiver->*handler)(a...); }, args);
    }
  }
  template <class F>
  static void InvokeFree(const EventCallback& cb, const void* packedArgs) {
    F handler = static_cast<const GlobalDelegate&>(cb).template LoadHandler<F>();
    if constexpr (sizeof...(A) == 0) {
      handler();
    } else {
      std::apply(handler, *static_cast<const std::tuple<const A&...>*>(packedArgs));
    }
  }
  template <class F>
  static bool Same(const EventCallback& a, const EventCallback& b) {
    return static_cast<const GlobalDelegate&>(a).template LoadHandler<F>() ==
           static_cast<const GlobalDelegate&>(b).template LoadHandler<F>();
  }
};

// Deduction: GlobalDelegate(this, &UICoin::OnCoinDirty) is a GlobalDelegate<>.
template <class R, class C, class... P>
GlobalDelegate(R*, void (C::*)(P...)) -> GlobalDelegate<std::remove_cvref_t<P>...>;
template <class R, class C, class... P>
GlobalDelegate(R*, void (C::*)(P...) const) -> GlobalDelegate<std::remove_cvref_t<P>...>;
template <class... P>
GlobalDelegate(void (*)(P...)) -> GlobalDelegate<std::remove_cvref_t<P>...>;

}  // namespace KivEvents
