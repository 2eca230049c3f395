#pragma once
// A record's fields listed once as a tuple of (name, member pointer): the CSV converter and the save
// format both walk such lists, so a field is read, stored and copied as soon as it is listed.
//
//   static constexpr auto Fields() { return std::tuple{MakeRecordField("age", &Pet::age)}; }
#include <tuple>
#include <utility>

namespace KivUtils {

// One public field of a record: its name and where it lives.
template <class T, class M>
struct RecordField {
  using Owner = T;
  using Member = M;
  const char* name;
  M T::*member;
};

template <class T, class M>
constexpr RecordField<T, M> MakeRecordField(const char* name, M T::*member) {
  return {name, member};
}

// Calls f(field) for every field of a list, in list order.
template <class Fields, class F>
void ForEachRecordField(const Fields& fields, F&& f) {
  std::apply([&](const auto&... field) { (f(field), ...); }, fields);
}

}  // namespace KivUtils
