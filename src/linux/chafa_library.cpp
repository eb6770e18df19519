#include "linux/chafa_library.h"

#include <dlfcn.h>

namespace spokepad {

namespace {

// Finds one function, or says which is missing.
template <typename Function>
bool Find(void* handle, const char* name, Function& function, std::string& problem) {
  dlerror();  // a null symbol is told apart from a missing one by dlerror alone
  void* address = dlsym(handle, name);
  if (const char* error = dlerror(); error != nullptr || address == nullptr) {
    problem = std::string("libchafa has no ") + name +
              (error != nullptr ? std::string(": ") + error : std::string());
    return false;
  }
  function = reinterpret_cast<Function>(address);
  return true;
}

}  // namespace

std::variant<ChafaLibrary, std::string> OpenChafaLibrary(const char* libraryName) {
  void* handle = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    return std::string("libchafa could not be loaded: ") + (error != nullptr ? error : libraryName);
  }
  ChafaLibrary lib;
  std::string problem;
  const bool found =
      Find(handle, "chafa_set_n_threads", lib.set_n_threads, problem) &&
      Find(handle, "chafa_symbol_map_new", lib.symbol_map_new, problem) &&
      Find(handle, "chafa_symbol_map_apply_selectors", lib.symbol_map_apply_selectors, problem) &&
      Find(handle, "chafa_symbol_map_unref", lib.symbol_map_unref, problem) &&
      Find(handle, "chafa_canvas_config_new", lib.canvas_config_new, problem) &&
      Find(handle, "chafa_canvas_config_set_geometry", lib.canvas_config_set_geometry, problem) &&
      Find(handle, "chafa_canvas_config_set_canvas_mode", lib.canvas_config_set_canvas_mode,
           problem) &&
      Find(handle, "chafa_canvas_config_set_symbol_map", lib.canvas_config_set_symbol_map,
           problem) &&
      Find(handle, "chafa_canvas_config_set_work_factor", lib.canvas_config_set_work_factor,
           problem) &&
      Find(handle, "chafa_canvas_config_set_dither_mode", lib.canvas_config_set_dither_mode,
           problem) &&
      Find(handle, "chafa_canvas_config_set_preprocessing_enabled",
           lib.canvas_config_set_preprocessing_enabled, problem) &&
      Find(handle, "chafa_canvas_config_unref", lib.canvas_config_unref, problem) &&
      Find(handle, "chafa_canvas_new", lib.canvas_new, problem) &&
      Find(handle, "chafa_canvas_unref", lib.canvas_unref, problem) &&
      Find(handle, "chafa_canvas_draw_all_pixels", lib.canvas_draw_all_pixels, problem) &&
      Find(handle, "chafa_canvas_get_char_at", lib.canvas_get_char_at, problem) &&
      Find(handle, "chafa_canvas_get_colors_at", lib.canvas_get_colors_at, problem) &&
      Find(handle, "chafa_canvas_get_raw_colors_at", lib.canvas_get_raw_colors_at, problem);
  // A library without every function is of no use to the drawer.
  if (!found) {
    dlclose(handle);
    return problem;
  }
  return lib;
}

}  // namespace spokepad
