// The pieces of a file as it is read once: each hashed in order, on a thread of its own for
// a large file, while the reader judges the same bytes.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "files/byte_hash.h"

class PieceHasher {
public:
    static constexpr size_t kPieceSize = 64 * 1024;

    // With threaded, the hashing runs beside the reader: FNV-1a takes a byte at a time, and
    // a large tray file takes longer to hash than to judge.
    explicit PieceHasher(bool threaded);
    ~PieceHasher();
    PieceHasher(const PieceHasher&) = delete;
    PieceHasher& operator=(const PieceHasher&) = delete;

    // The place for the next piece, once the piece it held before is hashed.
    unsigned char* Claim();
    // The claimed place now holds size bytes, the next of the file.
    void Publish(size_t size);
    // The hash of every byte published, once all are hashed.
    uint64_t Finish();

private:
    static constexpr size_t kPieces = 16;

    void HashPieces();

    // One place suffices when the hashing waits for nothing.
    size_t places_;
    std::vector<unsigned char> buffer_;
    size_t sizes_[kPieces] = {};
    // Pieces published and hashed so far; piece n lives in place n % places_.
    size_t published_ = 0;
    size_t hashed_ = 0;
    bool finished_ = false;
    ByteHash hash_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};
