// libchafa, which draws the symbol form of a picture, opened when a symbol
// drawer is made instead of when the program starts: with the GLib it brings,
// its loading would otherwise be paid by every command, none of which draws
// symbols.
#pragma once
#include <chafa.h>

#include <string>
#include <variant>

namespace spokepad {

// The functions the symbol drawer calls, each typed from the library's own
// header, so a call through the table is checked as a direct call would be.
struct ChafaLibrary {
  decltype(&::chafa_set_n_threads) set_n_threads = nullptr;
  decltype(&::chafa_symbol_map_new) symbol_map_new = nullptr;
  decltype(&::chafa_symbol_map_apply_selectors) symbol_map_apply_selectors = nullptr;
  decltype(&::chafa_symbol_map_unref) symbol_map_unref = nullptr;
  decltype(&::chafa_canvas_config_new) canvas_config_new = nullptr;
  decltype(&::chafa_canvas_config_set_geometry) canvas_config_set_geometry = nullptr;
  decltype(&::chafa_canvas_config_set_canvas_mode) canvas_config_set_canvas_mode = nullptr;
  decltype(&::chafa_canvas_config_set_symbol_map) canvas_config_set_symbol_map = nullptr;
  decltype(&::chafa_canvas_config_set_work_factor) canvas_config_set_work_factor = nullptr;
  decltype(&::chafa_canvas_config_set_dither_mode) canvas_config_set_dither_mode = nullptr;
  decltype(&::chafa_canvas_config_set_preprocessing_enabled)
      canvas_config_set_preprocessing_enabled = nullptr;
  decltype(&::chafa_canvas_config_unref) canvas_config_unref = nullptr;
  decltype(&::chafa_canvas_new) canvas_new = nullptr;
  decltype(&::chafa_canvas_unref) canvas_unref = nullptr;
  decltype(&::chafa_canvas_draw_all_pixels) canvas_draw_all_pixels = nullptr;
  decltype(&::chafa_canvas_get_char_at) canvas_get_char_at = nullptr;
  decltype(&::chafa_canvas_get_colors_at) canvas_get_colors_at = nullptr;
  decltype(&::chafa_canvas_get_raw_colors_at) canvas_get_raw_colors_at = nullptr;
};

// The table with every function found, or the loader's words for why not. A
// library once opened stays loaded for the rest of the process, as a linked
// one would: it keeps threads and caches that must not outlive its code.
std::variant<ChafaLibrary, std::string> OpenChafaLibrary(const char* libraryName);

}  // namespace spokepad
