/*
 * Keeps typed preferences as text entries in the page's storage, each value led by a letter for
 * its kind. Reads go through Stored, and the typed getters through Raw, which checks the letter;
 * Write adds the key prefix and logs a refusal.
 */
#include "engine/web/web_pref_store.h"

#include <cstdlib>
#include <sstream>

#include "engine/float_text.h"
#include "engine/log.h"
#include "engine/web/browser.h"

namespace engine {

namespace {
std::string FullKey(const std::string& key) { return WebPrefStore::kPrefix + key; }

// A malloc'd text from the page, freed here.
std::optional<std::string> Take(char* text) {
  // Null means no entry, which stays distinct from an entry with empty text.
  if (!text) return std::nullopt;
  std::string value(text);
  std::free(text);
  return value;
}
}  // namespace

std::unique_ptr<WebPrefStore> WebPrefStore::Open() {
  if (!paddy_store_available()) {
    Log::Error("WebPrefStore: the page's storage cannot be used (switched off or full); the farm will not be kept");
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<WebPrefStore>(new WebPrefStore());
}

std::optional<std::string> WebPrefStore::Stored(const std::string& key) {
  return Take(paddy_store_get(FullKey(key).c_str()));
}

std::optional<std::string> WebPrefStore::Raw(const std::string& key, char kind) {
  std::optional<std::string> value = Stored(key);
  // A stored "i5" read as kind 's' gives nothing; read as 'i' it gives "5".
  if (!value || value->empty() || (*value)[0] != kind) return std::nullopt;
  return value->substr(1);
}

bool WebPrefStore::Write(const std::string& key, const std::string& value) {
  // A refused write (storage full) must not look like a kept one.
  if (paddy_store_set(FullKey(key).c_str(), value.c_str())) return true;
  Log::Error("WebPrefStore: could not write \"" + key + "\" (storage full or switched off)");
  return false;
}

PrefRead WebPrefStore::ReadText(const std::string& key) {
  PrefRead read;
  std::optional<std::string> value = Stored(key);
  if (!value) return read;
  // An absent key returned above with the default status, so NotText means that an entry exists
  // but is of another kind or empty.
  read.status = !value->empty() && (*value)[0] == 's' ? PrefRead::Text : PrefRead::NotText;
  read.text = value->empty() ? std::string() : value->substr(1);
  return read;
}

bool WebPrefStore::WriteText(const std::string& key, const std::string& value) { return Write(key, "s" + value); }

bool WebPrefStore::CopyValue(const std::string& from, const std::string& to) {
  std::optional<std::string> value = Stored(from);
  // Copies the entry with its kind letter, so a number stays a number. False covers both a missing
  // source and a refused write, and neither is logged here.
  return value && paddy_store_set(FullKey(to).c_str(), value->c_str());
}

std::optional<std::string> WebPrefStore::GetString(const std::string& key) { return Raw(key, 's'); }

std::optional<int64_t> WebPrefStore::GetInt(const std::string& key) {
  std::optional<std::string> text = Raw(key, 'i');
  if (!text) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(text->c_str(), &end, 10);
  // The whole text must be a number: "12x" and an empty remainder both give nothing, not 12 or 0.
  if (end == text->c_str() || *end) return std::nullopt;
  return static_cast<int64_t>(value);
}

std::optional<double> WebPrefStore::GetFloat(const std::string& key) {
  std::optional<std::string> text = Raw(key, 'f');
  if (!text) return std::nullopt;
  double value = 0;
  const FloatTextResult r = ParseFloatText(text->data(), text->data() + text->size(), value);
  // As with integers, leftover characters after the number reject the entry.
  if (r.ec != std::errc{} || r.ptr != text->data() + text->size()) return std::nullopt;
  return value;
}

// These setters return nothing, so a refused write shows only in the log; WriteText reports it to
// the caller.
void WebPrefStore::SetString(const std::string& key, const std::string& value) { Write(key, "s" + value); }
void WebPrefStore::SetInt(const std::string& key, int64_t value) { Write(key, "i" + std::to_string(value)); }
void WebPrefStore::SetFloat(const std::string& key, double value) { Write(key, "f" + ShortestFloatText(value)); }

// True for an entry of any kind, so a typed getter may still give nothing for the same key.
bool WebPrefStore::HasKey(const std::string& key) { return Stored(key).has_value(); }

void WebPrefStore::DeleteKey(const std::string& key) { paddy_store_remove(FullKey(key).c_str()); }

void WebPrefStore::DeleteAll() {
  // Keys returns a finished list, so deleting entries does not disturb the loop.
  for (const std::string& key : Keys()) DeleteKey(key);
}

std::vector<std::string> WebPrefStore::Keys() {
  std::vector<std::string> keys;
  std::optional<std::string> joined = Take(paddy_store_keys(kPrefix));
  if (!joined) return keys;
  std::istringstream in(*joined);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) keys.push_back(line);
  return keys;
}

}  // namespace engine
