#pragma once
// How a record type and an enumeration show themselves to the CSV converter (CsvHelper): one
// declarative list each, so records carry no conversion code of their own.
//
// A record is a plain class with public fields and a no-argument construction; it lists its public
// fields once, in declaration order, with KIV_CSV_FIELDS(Type, field, field, ...) in its body:
//
//   struct CSVSeedBase {
//     int32_t id = 0;
//     int32_t yield = 0;
//     std::string name;
//     std::vector<int32_t> costs;
//     KIV_CSV_FIELDS(CSVSeedBase, id, yield, name, costs)
//   };
//
// Each listed field is filled from the cell in the column of the same name. Field types the
// converter knows: int32_t, int64_t, float, double, std::string, std::vector of those five, bool,
// and enumerations that have a name table. Any other type goes to CsvHelper::onConvertFieldValue.
//
// An enumeration read by name or number gets its name table with KIV_CSV_ENUM(Type, member, ...)
// in the namespace that holds the enumeration (the converter finds it by argument-dependent lookup):
//
//   enum class E_SeedState { None = 0, Growthing = 1, Ripe = 2 };
//   KIV_CSV_ENUM(E_SeedState, None, Growthing, Ripe)
//
// Both macros write nothing but a small function; the lists may be written by hand instead:
// `static constexpr auto CsvFields() { return std::tuple{MakeCsvField("id", &CSVSeedBase::id)}; }`.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/util/record_fields.h"

namespace KivUtils::EasyCSV {

// One public field of a record: its name and where it lives (the kit shared with the save format).
template <class T, class M>
using CsvField = KivUtils::RecordField<T, M>;

template <class T, class M>
constexpr CsvField<T, M> MakeCsvField(const char* name, M T::*member) {
  return KivUtils::MakeRecordField(name, member);
}

template <class T>
concept CsvRecord = std::default_initializable<T> && requires { T::CsvFields(); };

// Calls f(field) for every listed field of T, in declaration order.
template <CsvRecord T, class F>
void ForEachCsvField(F&& f) {
  KivUtils::ForEachRecordField(T::CsvFields(), std::forward<F>(f));
}

// One member of an enumeration and the name table of the whole enumeration.
template <class E>
struct CsvEnumMember {
  std::string_view name;
  E value;
};

template <class E>
struct CsvEnumInfo {
  std::string_view typeName;
  std::vector<CsvEnumMember<E>> members;  // in the order of their values
};

template <class E>
CsvEnumInfo<E> MakeCsvEnumInfo(std::string_view typeName, std::initializer_list<CsvEnumMember<E>> members) {
  CsvEnumInfo<E> info{typeName, std::vector<CsvEnumMember<E>>(members)};
  using U = std::underlying_type_t<E>;
  std::stable_sort(info.members.begin(), info.members.end(), [](const auto& a, const auto& b) {
    return static_cast<U>(a.value) < static_cast<U>(b.value);
  });
  return info;
}

template <class E>
concept CsvNamedEnum = std::is_enum_v<E> && requires(E* tag) {
  { KivCsvEnumTable(tag) } -> std::convertible_to<const CsvEnumInfo<E>&>;
};

template <CsvNamedEnum E>
const CsvEnumInfo<E>& CsvEnumTable() {
  return KivCsvEnumTable(static_cast<E*>(nullptr));
}

// The declared type of a field as the converter sees it.
enum class CsvFieldKind {
  Int32, Int64, Single, Double, String,
  Int32Array, Int64Array, SingleArray, DoubleArray, StringArray,
  Boolean, Enumeration, Other
};

template <class M>
constexpr CsvFieldKind CsvKindOf() {
  if constexpr (std::is_same_v<M, int32_t>) return CsvFieldKind::Int32;
  else if constexpr (std::is_same_v<M, int64_t>) return CsvFieldKind::Int64;
  else if constexpr (std::is_same_v<M, float>) return CsvFieldKind::Single;
  else if constexpr (std::is_same_v<M, double>) return CsvFieldKind::Double;
  else if constexpr (std::is_same_v<M, std::string>) return CsvFieldKind::String;
  else if constexpr (std::is_same_v<M, std::vector<int32_t>>) return CsvFieldKind::Int32Array;
  else if constexpr (std::is_same_v<M, std::vector<int64_t>>) return CsvFieldKind::Int64Array;
  else if constexpr (std::is_same_v<M, std::vector<float>>) return CsvFieldKind::SingleArray;
  else if constexpr (std::is_same_v<M, std::vector<double>>) return CsvFieldKind::DoubleArray;
  else if constexpr (std::is_same_v<M, std::vector<std::string>>) return CsvFieldKind::StringArray;
  else if constexpr (std::is_same_v<M, bool>) return CsvFieldKind::Boolean;
  else if constexpr (CsvNamedEnum<M>) return CsvFieldKind::Enumeration;
  else return CsvFieldKind::Other;
}

// The name of a declared type as the tables write it ("Int32", "String[]", "Boolean", the
// enumeration's name); other types by their own name without namespace.
std::string CsvOtherTypeName(const std::type_info& type);

template <class M>
std::string CsvTypeName() {
  switch (CsvKindOf<M>()) {
    case CsvFieldKind::Int32: return "Int32";
    case CsvFieldKind::Int64: return "Int64";
    case CsvFieldKind::Single: return "Single";
    case CsvFieldKind::Double: return "Double";
    case CsvFieldKind::String: return "String";
    case CsvFieldKind::Int32Array: return "Int32[]";
    case CsvFieldKind::Int64Array: return "Int64[]";
    case CsvFieldKind::SingleArray: return "Single[]";
    case CsvFieldKind::DoubleArray: return "Double[]";
    case CsvFieldKind::StringArray: return "String[]";
    case CsvFieldKind::Boolean: return "Boolean";
    case CsvFieldKind::Enumeration: break;
    case CsvFieldKind::Other: break;
  }
  if constexpr (CsvNamedEnum<M>) return std::string(CsvEnumTable<M>().typeName);
  else return CsvOtherTypeName(typeid(M));
}

// A field of one particular record, handed to CsvHelper::onConvertFieldValue for types the
// converter does not know.
struct CsvFieldInfo {
  std::string_view name;
  std::string typeName;
  std::type_index type;
  void* value;  // the field inside the record

  template <class M>
  M* As() const {
    return type == std::type_index(typeid(M)) ? static_cast<M*>(value) : nullptr;
  }
};

}  // namespace KivUtils::EasyCSV

// Inside a record's body: its public fields, in declaration order.
#define KIV_CSV_FIELDS(Type, ...) \
  static constexpr auto CsvFields() { return std::tuple{KIV_CSV_FOR_EACH(KIV_CSV_FIELD_ENTRY, Type, __VA_ARGS__)}; }
#define KIV_CSV_FIELD_ENTRY(Type, member) ::KivUtils::EasyCSV::MakeCsvField(#member, &Type::member)

// In the enumeration's namespace: its members (any order; they are tested in the order of values).
#define KIV_CSV_ENUM(Enum, ...)                                                                   \
  [[maybe_unused]] inline const ::KivUtils::EasyCSV::CsvEnumInfo<Enum>& KivCsvEnumTable(Enum*) {   \
    static const auto info = ::KivUtils::EasyCSV::MakeCsvEnumInfo<Enum>(                          \
        #Enum, {KIV_CSV_FOR_EACH(KIV_CSV_ENUM_ENTRY, Enum, __VA_ARGS__)});                          \
    return info;                                                                                  \
  }
#define KIV_CSV_ENUM_ENTRY(Enum, member) ::KivUtils::EasyCSV::CsvEnumMember<Enum>{#member, Enum::member}

// Applies M(T, x) to each x of up to 40 arguments, joined by commas.
#define KIV_CSV_FE_1(M, T, x) M(T, x)
#define KIV_CSV_FE_2(M, T, x, ...) M(T, x), KIV_CSV_FE_1(M, T, __VA_ARGS__)
#define KIV_CSV_FE_3(M, T, x, ...) M(T, x), KIV_CSV_FE_2(M, T, __VA_ARGS__)
#define KIV_CSV_FE_4(M, T, x, ...) M(T, x), KIV_CSV_FE_3(M, T, __VA_ARGS__)
#define KIV_CSV_FE_5(M, T, x, ...) M(T, x), KIV_CSV_FE_4(M, T, __VA_ARGS__)
#define KIV_CSV_FE_6(M, T, x, ...) M(T, x), KIV_CSV_FE_5(M, T, __VA_ARGS__)
#define KIV_CSV_FE_7(M, T, x, ...) M(T, x), KIV_CSV_FE_6(M, T, __VA_ARGS__)
#define KIV_CSV_FE_8(M, T, x, ...) M(T, x), KIV_CSV_FE_7(M, T, __VA_ARGS__)
#define KIV_CSV_FE_9(M, T, x, ...) M(T, x), KIV_CSV_FE_8(M, T, __VA_ARGS__)
#define KIV_CSV_FE_10(M, T, x, ...) M(T, x), KIV_CSV_FE_9(M, T, __VA_ARGS__)
#define KIV_CSV_FE_11(M, T, x, ...) M(T, x), KIV_CSV_FE_10(M, T, __VA_ARGS__)
#define KIV_CSV_FE_12(M, T, x, ...) M(T, x), KIV_CSV_FE_11(M, T, __VA_ARGS__)
#define KIV_CSV_FE_13(M, T, x, ...) M(T, x), KIV_CSV_FE_12(M, T, __VA_ARGS__)
#define KIV_CSV_FE_14(M, T, x, ...) M(T, x), KIV_CSV_FE_13(M, T, __VA_ARGS__)
#define KIV_CSV_FE_15(M, T, x, ...) M(T, x), KIV_CSV_FE_14(M, T, __VA_ARGS__)
#define KIV_CSV_FE_16(M, T, x, ...) M(T, x), KIV_CSV_FE_15(M, T, __VA_ARGS__)
#define KIV_CSV_FE_17(M, T, x, ...) M(T, x), KIV_CSV_FE_16(M, T, __VA_ARGS__)
#define KIV_CSV_FE_18(M, T, x, ...) M(T, x), KIV_CSV_FE_17(M, T, __VA_ARGS__)
#define KIV_CSV_FE_19(M, T, x, ...) M(T, x), KIV_CSV_FE_18(M, T, __VA_ARGS__)
#define KIV_CSV_FE_20(M, T, x, ...) M(T, x), KIV_CSV_FE_19(M, T, __VA_ARGS__)
#define KIV_CSV_FE_21(M, T, x, ...) M(T, x), KIV_CSV_FE_20(M, T, __VA_ARGS__)
#define KIV_CSV_FE_22(M, T, x, ...) M(T, x), KIV_CSV_FE_21(M, T, __VA_ARGS__)
#define KIV_CSV_FE_23(M, T, x, ...) M(T, x), KIV_CSV_FE_22(M, T, __VA_ARGS__)
#define KIV_CSV_FE_24(M, T, x, ...) M(T, x), KIV_CSV_FE_23(M, T, __VA_ARGS__)
#define KIV_CSV_FE_25(M, T, x, ...) M(T, x), KIV_CSV_FE_24(M, T, __VA_ARGS__)
#define KIV_CSV_FE_26(M, T, x, ...) M(T, x), KIV_CSV_FE_25(M, T, __VA_ARGS__)
#define KIV_CSV_FE_27(M, T, x, ...) M(T, x), KIV_CSV_FE_26(M, T, __VA_ARGS__)
#define KIV_CSV_FE_28(M, T, x, ...) M(T, x), KIV_CSV_FE_27(M, T, __VA_ARGS__)
#define KIV_CSV_FE_29(M, T, x, ...) M(T, x), KIV_CSV_FE_28(M, T, __VA_ARGS__)
#define KIV_CSV_FE_30(M, T, x, ...) M(T, x), KIV_CSV_FE_29(M, T, __VA_ARGS__)
#define KIV_CSV_FE_31(M, T, x, ...) M(T, x), KIV_CSV_FE_30(M, T, __VA_ARGS__)
#define KIV_CSV_FE_32(M, T, x, ...) M(T, x), KIV_CSV_FE_31(M, T, __VA_ARGS__)
#define KIV_CSV_FE_33(M, T, x, ...) M(T, x), KIV_CSV_FE_32(M, T, __VA_ARGS__)
#define KIV_CSV_FE_34(M, T, x, ...) M(T, x), KIV_CSV_FE_33(M, T, __VA_ARGS__)
#define KIV_CSV_FE_35(M, T, x, ...) M(T, x), KIV_CSV_FE_34(M, T, __VA_ARGS__)
#define KIV_CSV_FE_36(M, T, x, ...) M(T, x), KIV_CSV_FE_35(M, T, __VA_ARGS__)
#define KIV_CSV_FE_37(M, T, x, ...) M(T, x), KIV_CSV_FE_36(M, T, __VA_ARGS__)
#define KIV_CSV_FE_38(M, T, x, ...) M(T, x), KIV_CSV_FE_37(M, T, __VA_ARGS__)
#define KIV_CSV_FE_39(M, T, x, ...) M(T, x), KIV_CSV_FE_38(M, T, __VA_ARGS__)
#define KIV_CSV_FE_40(M, T, x, ...) M(T, x), KIV_CSV_FE_39(M, T, __VA_ARGS__)
#define KIV_CSV_FE_PICK( \
  _1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, \
  _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, NAME, ...) NAME
#define KIV_CSV_FOR_EACH(M, T, ...) \
  KIV_CSV_FE_PICK(__VA_ARGS__, KIV_CSV_FE_40, KIV_CSV_FE_39, KIV_CSV_FE_38, KIV_CSV_FE_37, KIV_CSV_FE_36, \
  KIV_CSV_FE_35, KIV_CSV_FE_34, KIV_CSV_FE_33, KIV_CSV_FE_32, KIV_CSV_FE_31, KIV_CSV_FE_30, KIV_CSV_FE_29, \
  KIV_CSV_FE_28, KIV_CSV_FE_27, KIV_CSV_FE_26, KIV_CSV_FE_25, KIV_CSV_FE_24, KIV_CSV_FE_23, KIV_CSV_FE_22, \
  KIV_CSV_FE_21, KIV_CSV_FE_20, KIV_CSV_FE_19, KIV_CSV_FE_18, KIV_CSV_FE_17, KIV_CSV_FE_16, KIV_CSV_FE_15, \
  KIV_CSV_FE_14, KIV_CSV_FE_13, KIV_CSV_FE_12, KIV_CSV_FE_11, KIV_CSV_FE_10, KIV_CSV_FE_9, KIV_CSV_FE_8, \
  KIV_CSV_FE_7, KIV_CSV_FE_6, KIV_CSV_FE_5, KIV_CSV_FE_4, KIV_CSV_FE_3, KIV_CSV_FE_2, KIV_CSV_FE_1)(M, T, __VA_ARGS__)
