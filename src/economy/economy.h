#pragma once

namespace vantrel {

class AnalyticsClient;

// Connects the economy at start: `analytics` receives the resource events of Currency (none are
// sent while it is null) and must outlive every later call. Storage::Init comes first, since the
// goods are read from and written to device storage. Also clears the loaded-once flags of
// Currency, PowerUps and AdRemove, so everything is read from storage again, as in a new
// process (tests and tools that switch stores rely on this).
void InitEconomy(AnalyticsClient* analytics);

}  // namespace vantrel
