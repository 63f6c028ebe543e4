/*
 * Calls the page's glidefallPersist hook if one exists; outside the browser nothing happens.
 */
#include "platform/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

void StorageSync::AfterCommit() {
  EM_ASM({
    if (Module.glidefallPersist) Module.glidefallPersist();
  });
}

#else

void StorageSync::AfterCommit() {}

#endif
