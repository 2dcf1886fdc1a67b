// The key/value settings store: values by key in one plist file, replaced atomically on flush.
// Saved progress is never lost: a corrupt file is kept aside, reported once, and the store starts
// empty; a file that exists but cannot be read (or is not a regular file, or is absurdly large)
// is left untouched and the store keeps this run's progress in memory only, saying so once.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/Value.h"

namespace eng {

class SettingsStore {
public:
    static SettingsStore& instance();

    // A settings file larger than this is not read (a real one is a few kB).
    static constexpr long long kMaxFileBytes = 4LL * 1024 * 1024;

    // Where the store lives; loads it at once. Without a file the store only keeps memory.
    void setStorageFile(const std::string& path);
    const std::string& getStorageFile() const { return m_path; }

    // Text of a key: strings as they are, numbers and booleans as text; containers and absent
    // keys give the default. Values of every type are kept and written back unchanged.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    // Makes every write so far durable. Skips the disk when nothing changed since the last
    // flush and the file is still there. False when the file could not be written; a failed
    // write is retried by the next flush. Inside a batch it only marks the flush as wanted.
    bool flush();

    // Writes between beginBatch and the matching endBatch reach the disk together, in one
    // replace at the end (the host wraps each logic step in a batch). Batches nest.
    void beginBatch();
    void endBatch();

    // Keeps the file from being written for the rest of the run (another instance holds the
    // data directory); the reason is reported once.
    void keepInMemoryOnly(const std::string& reason);
    bool isMemoryOnly() const { return m_memoryOnly; }

    // Called after each write that replaced the file (a browser host copies it to lasting
    // storage then); not called for flushes that had nothing to write. Unset: nobody.
    void setWrittenListener(std::function<void()> listener) { m_written = std::move(listener); }

    // Drops everything in memory (tests use it to simulate a restart before setStorageFile).
    void reset();

private:
    void load();
    bool writeNow();

    std::string m_path;       // the name the store was given (may be a link)
    std::string m_writePath;  // the file replaced on flush: the link's target when m_path is a link
    std::map<std::string, Value> m_values;
    bool m_dirty = false;
    bool m_memoryOnly = false;
    bool m_failing = false;     // the last write failed; the next success says so
    long long m_lastFailureReport = 0;
    int m_batchDepth = 0;
    bool m_flushWanted = false;
    std::function<void()> m_written;
};

}  // namespace eng
