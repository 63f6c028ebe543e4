#pragma once
// Tells the platform that the saved progress file changed on disk. In the
// browser the data folder lives in memory mirrored to IndexedDB, and this
// starts the copy to IndexedDB (one at a time; a commit during a copy is
// carried by the next one), so a reload of the page keeps every committed
// value. On the desktop the file is already on disk and this does nothing.
namespace StorageSync {
void AfterCommit();
}
