// The companion library: the program loads it from its own folder at start and
// shows its version text in the notice dialog.
extern "C" __attribute__((visibility("default"))) const char* GETTF_DLLVER() { return "tsrform32 1.0"; }
