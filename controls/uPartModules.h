#pragma once
// The part windows as the main window reaches them: each part library
// registers, when it is loaded, how its window is made and where its global
// instance lives. The main window loads a part's library only when it first
// needs the part (its menu lines or its window), so the program starts with
// the first page's part alone.

#include <functional>

class TfrmPart;

struct TPartModule {
    std::function<TfrmPart*()> create; // makes the window and stores it in the global
    std::function<TfrmPart*()> window; // the global instance (nullptr when none)
    std::function<void()> forget;      // sets the global to nullptr
};

namespace partmodules {
// Called by a part library as it loads (TPartModuleRegistrar).
void registerPart(int part, TPartModule module);
// Loads the part's library unless it is loaded; throws crix::Error, saying
// what could not be loaded, when it cannot be.
void load(int part);
bool isLoaded(int part);
// The part's window; nullptr when there is none or the part is not loaded.
TfrmPart* window(int part);
// Loads the part when needed and makes its window.
TfrmPart* create(int part);
void forget(int part);
} // namespace partmodules

struct TPartModuleRegistrar {
    TPartModuleRegistrar(int part, TPartModule module) { partmodules::registerPart(part, std::move(module)); }
};
