/*
 * Loads libchafa while the program runs and collects the addresses of its symbol map, canvas
 * configuration and canvas functions in one table. Each lookup pairs a symbol name with the typed
 * member that receives it, and the caller gets either the full table or a message.
 */
#include "linux/chafa_library.h"

#include <chafa.h>  // the functions looked up, typed as the table holds them

#include "platform/loaded_library.h"

namespace spokepad {

std::variant<ChafaLibrary, std::string> OpenChafaLibrary(const char* libraryName) {
  LoadedLibrary library(libraryName, "libchafa");
  ChafaLibrary lib;
  // A function added to ChafaLibrary needs its own lookup here, or its member stays null while the
  // call still reports success. The && order also means that nothing after a failed lookup is
  // tried.
  const bool found =
      library.opened() && library.Find("chafa_set_n_threads", lib.set_n_threads) &&
      library.Find("chafa_symbol_map_new", lib.symbol_map_new) &&
      library.Find("chafa_symbol_map_apply_selectors", lib.symbol_map_apply_selectors) &&
      library.Find("chafa_symbol_map_unref", lib.symbol_map_unref) &&
      library.Find("chafa_canvas_config_new", lib.canvas_config_new) &&
      library.Find("chafa_canvas_config_set_geometry", lib.canvas_config_set_geometry) &&
      library.Find("chafa_canvas_config_set_canvas_mode", lib.canvas_config_set_canvas_mode) &&
      library.Find("chafa_canvas_config_set_symbol_map", lib.canvas_config_set_symbol_map) &&
      library.Find("chafa_canvas_config_set_work_factor", lib.canvas_config_set_work_factor) &&
      library.Find("chafa_canvas_config_set_dither_mode", lib.canvas_config_set_dither_mode) &&
      library.Find("chafa_canvas_config_set_preprocessing_enabled",
                   lib.canvas_config_set_preprocessing_enabled) &&
      library.Find("chafa_canvas_config_unref", lib.canvas_config_unref) &&
      library.Find("chafa_canvas_new", lib.canvas_new) &&
      library.Find("chafa_canvas_unref", lib.canvas_unref) &&
      library.Find("chafa_canvas_draw_all_pixels", lib.canvas_draw_all_pixels) &&
      library.Find("chafa_canvas_get_char_at", lib.canvas_get_char_at) &&
      library.Find("chafa_canvas_get_colors_at", lib.canvas_get_colors_at) &&
      library.Find("chafa_canvas_get_raw_colors_at", lib.canvas_get_raw_colors_at);
  // A library without every function is of no use to the drawer.
  if (!found) return library.problem();
  // Reached only with a complete table, so a library that lacks a function is not kept for the
  // sake of pointers nobody receives.
  library.Keep();
  return lib;
}

}  // namespace spokepad
