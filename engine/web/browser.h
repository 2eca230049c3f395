#pragma once
// The page's side of the browser backend: functions of engine/web/paddy_browser.js, linked into
// the WebAssembly program as imports. Only engine/web/ and app/web/ call them.
#include <cstdint>

extern "C" {
// Canvas
int paddy_canvas_width();
int paddy_canvas_height();
// Draws one frame: `count` items of kDrawStride floats at `items`, texts as (pointer, length)
// pairs at `texts`, after clearing to the colour.
void paddy_canvas_draw(const float* items, int count, const int32_t* texts, float r, float g, float b, float a);
// Atlas pages: the page's size, then each frame's place on it and its SVG text; the browser
// rasterises them (asynchronously) and asks for a redraw when a page is ready.
void paddy_atlas_page(int page, int width, int height);
void paddy_atlas_sprite(double spriteId, int page, int x, int y, int w, int h, const char* svg, int svgLength);
int paddy_atlas_pending();
// Text measuring with the page's web font.
double paddy_text_advance(int codePoint, int pixelSize);
int paddy_text_line_height(int pixelSize);
int paddy_text_ascent(int pixelSize);
// Storage (localStorage): values as text; get returns a malloc'd text or null.
char* paddy_store_get(const char* key);
int paddy_store_set(const char* key, const char* value);
void paddy_store_remove(const char* key);
// Every stored key under `prefix`, joined by '\n' (malloc'd).
char* paddy_store_keys(const char* prefix);
int paddy_store_available();
// Sound (WebAudio)
int paddy_audio_prepare(const char* file);
double paddy_audio_length(int clip);
void paddy_audio_start(int clip, double voice, int loop, double volume, double pitch);
void paddy_audio_stop(double voice);
void paddy_audio_pause(double voice, int paused);
void paddy_audio_volume(double voice, double volume);
// Puts the text on the system clipboard when the browser allows it (asynchronous, best effort).
void paddy_clipboard_write(const char* text);
// Opens a link in a new tab.
int paddy_open_url(const char* url);
// The page is told the farm is up (the loading screen hides, tests wait for it).
void paddy_page_ready(const char* state);
}

namespace engine::web {
// Floats per item in paddy_canvas_draw (the layout is written in web_canvas_backend.cpp).
constexpr int kDrawStride = 28;
}  // namespace engine::web
