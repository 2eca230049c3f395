/*
 * Turns UTF-8 text with optional colour tags into positioned runs of one colour on one line.
 * LayOutText drives the path: ParseRich resolves the tags into a flat list of coloured code
 * points, BreakLines cuts that list into lines, and LayOutText then aligns each line and joins
 * neighbouring glyphs back into UTF-8. Recognised tags are gone before widths are measured, so
 * they take no room and do not affect where a line breaks.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A stray continuation byte has length 0, and a sequence cut off by the end is caught before
    // s[i + k] could read past it. Each such byte gives its own U+FFFD.
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // A broken sequence skips only its lead byte, so E7 41 42 reads as U+FFFD, 'A', 'B' and the
    // letters survive.
    i += ok ? len : 1;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {

struct Glyph {
  char32_t cp;
  Color color;
  bool tagged;
};

// Splits rich text into coloured code points. Tags that are not colour tags stay as text,
// as does a tag whose colour cannot be read.
std::vector<Glyph> ParseRich(std::string_view text, const Color& base, bool rich) {
  std::vector<Glyph> out;
  // The base colour stays at the bottom: a closing tag pops only while more than one entry is
  // left, so back() is valid and a size above 1 means "inside a tag".
  std::vector<Color> stack{base};
  size_t i = 0;
  auto plain = [&](std::string_view part) {
    for (char32_t cp : DecodeUtf8(part)) out.push_back({cp, stack.back(), stack.size() > 1});
  };
  while (i < text.size()) {
    size_t lt = rich ? text.find('<', i) : std::string_view::npos;
    if (lt == std::string_view::npos) {
      plain(text.substr(i));
      break;
    }
    plain(text.substr(i, lt - i));
    size_t gt = text.find('>', lt);
    std::string_view tag = gt == std::string_view::npos ? std::string_view() : text.substr(lt + 1, gt - lt - 1);
    if (tag.starts_with("color=")) {
      std::string_view value = tag.substr(6);
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
      if (auto c = ParseColor(value)) {
        // The tag gives the colour; the text's own alpha still fades it.
        stack.push_back(Color(c->r, c->g, c->b, c->a * base.a));
        i = gt + 1;
        continue;
      }
    } else if (tag == "/color" && stack.size() > 1) {
      stack.pop_back();
      i = gt + 1;
      continue;
    }
    // Only the '<' itself becomes text and the scan resumes right after it, so a colour tag
    // following an unknown tag or a lone '<' is still found.
    plain(text.substr(lt, 1));
    i = lt + 1;
  }
  return out;
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation never starts a line.
bool NoLineStart(char32_t c) {
  static constexpr std::u32string_view kClose = U"，。、；：？！）》」』】…,.;:?!)%";
  return kClose.find(c) != std::u32string_view::npos;
}

// A number keeps the unit written after it ("3级", "20分钟"): no break between a digit and a CJK
// character that follows it.
bool KeepsUnit(char32_t before, char32_t c) { return before >= '0' && before <= '9' && IsCjk(c); }

using Line = std::vector<Glyph>;

std::vector<Line> BreakLines(const std::vector<Glyph>& glyphs, const TextStyle& style, float boxWidth,
                             FontMetrics& m) {
  // There is at least one line, even for empty text, so lines.back() is valid.
  std::vector<Line> lines(1);
  float width = 0;
  size_t lastBreak = 0;  // index in the current line after which a break may go; 0 = none
  for (const Glyph& g : glyphs) {
    if (g.cp == '\r') continue;
    if (g.cp == '\n') {
      lines.emplace_back();
      width = 0;
      lastBreak = 0;
      continue;
    }
    float adv = m.Advance(g.cp, style.pixelSize);
    bool spaceChar = g.cp == ' ';
    // Closing punctuation must be ruled out first, since full-width marks such as '，' also count
    // as CJK and would otherwise allow a break before them.
    auto breakBefore = [&](const Line& line) {
      return !line.empty() && !NoLineStart(g.cp) && !KeepsUnit(line.back().cp, g.cp) &&
             (IsCjk(g.cp) || IsCjk(line.back().cp) || line.back().cp == ' ');
    };
    Line& line = lines.back();
    if (style.wrap && !line.empty() && !spaceChar && width + adv > boxWidth + 0.01f) {
      // Break here if allowed, else at the last opportunity (closing punctuation drags its
      // word along), else cut the word.
      size_t cut = breakBefore(line) ? line.size() : lastBreak > 0 ? lastBreak : line.size();
      Line rest(line.begin() + static_cast<long>(cut), line.end());
      line.resize(cut);
      while (!rest.empty() && rest.front().cp == ' ') rest.erase(rest.begin());
      lines.push_back(std::move(rest));
      width = 0;
      for (const Glyph& r : lines.back()) width += m.Advance(r.cp, style.pixelSize);
      lastBreak = 0;
    }
    // Fetched again because the push_back above may have reallocated lines and left the earlier
    // reference dangling.
    Line& cur = lines.back();
    if (breakBefore(cur)) lastBreak = cur.size();
    cur.push_back(g);
    width += adv;
  }
  return lines;
}

}  // namespace

TextLayout LayOutText(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                      FontMetrics& metrics) {
  TextLayout out;
  if (style.pixelSize <= 0) return out;
  auto lines = BreakLines(ParseRich(text, style.color, style.richText), style, boxWidth, metrics);
  int lineHeight = metrics.LineHeight(style.pixelSize);
  float step = lineHeight * style.lineSpacing;
  out.lines = static_cast<int>(lines.size());
  // The last line adds its plain height, not a step: three lines of 20 at spacing 1.5 give 30 * 2
  // + 20 = 80.
  out.height = step * (out.lines - 1) + lineHeight;
  // Relies on the order of TextAnchor, three columns per row: MiddleRight is 5, so column 2, row
  // 1.
  int col = static_cast<int>(style.alignment) % 3;
  int row = static_cast<int>(style.alignment) / 3;
  // Text taller than the box gets a negative top when middle or lower aligned: 80 in a box of 60
  // starts at -10 when centred.
  float top = row == 0 ? 0 : row == 1 ? (boxHeight - out.height) / 2 : boxHeight - out.height;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float lineWidth = 0;
    size_t shown = line.size();
    while (shown > 0 && line[shown - 1].cp == ' ') --shown;  // trailing spaces do not push alignment
    for (size_t k = 0; k < shown; ++k) lineWidth += metrics.Advance(line[k].cp, style.pixelSize);
    out.width = std::max(out.width, lineWidth);
    float x = col == 0 ? 0 : col == 1 ? (boxWidth - lineWidth) / 2 : boxWidth - lineWidth;
    float y = top + step * static_cast<float>(li);
    TextRun run;
    for (size_t k = 0; k < shown; ++k) {
      const Glyph& g = line[k];
      // A change of tagged also ends a run, even between equal colours, so a run is wholly tagged
      // or wholly not.
      if (!run.text.empty() && (!(run.color == g.color) || run.tagged != g.tagged)) {
        out.runs.push_back(run);
        x += run.w;
        run = TextRun();
      }
      if (run.text.empty()) {
        run.color = g.color;
        run.tagged = g.tagged;
        run.x = x;
        run.y = y;
        run.h = static_cast<float>(lineHeight);
      }
      AppendUtf8(run.text, g.cp);
      run.w += metrics.Advance(g.cp, style.pixelSize);
    }
    // An empty line adds no run but still takes its step of height.
    if (!run.text.empty()) out.runs.push_back(run);
  }
  return out;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const Glyph& g : ParseRich(text, Color(), true)) AppendUtf8(out, g.cp);
  return out;
}

}  // namespace engine
