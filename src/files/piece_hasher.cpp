// Hashing a file's pieces in order while they are judged, through a ring of places.
#include "files/piece_hasher.h"

// Hands pieces of a file from one reader to the hash through a ring of places. The reader repeats
// Claim, fill, Publish, then calls Finish once after the last piece. With a thread, HashPieces
// follows behind, and published_ and hashed_, guarded by mutex_, tell which side owns a place;
// without one, Publish hashes on the spot.
PieceHasher::PieceHasher(bool threaded)
    : places_(threaded ? kPieces : 1), buffer_(places_ * kPieceSize) {
    if (threaded) thread_ = std::thread([this] { HashPieces(); });
}

PieceHasher::~PieceHasher() {
    Finish();
}

unsigned char* PieceHasher::Claim() {
    std::unique_lock<std::mutex> lock(mutex_);
    // With 16 places, piece 16 waits here until piece 0, which shares its place, is hashed.
    changed_.wait(lock, [this] { return published_ - hashed_ < places_; });
    return &buffer_[(published_ % places_) * kPieceSize];
}

void PieceHasher::Publish(size_t size) {
    if (!thread_.joinable()) {
        hash_.Add(&buffer_[(published_ % places_) * kPieceSize], size);
        published_++;
        hashed_++;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sizes_[published_ % places_] = size;
        published_++;
    }
    changed_.notify_all();
}

uint64_t PieceHasher::Finish() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    return hash_.value;
}

void PieceHasher::HashPieces() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return hashed_ < published_ || finished_; });
        if (hashed_ == published_) return;
        const size_t place = hashed_ % places_;
        lock.unlock();
        // Hashed with the mutex released so the reader can go on; hashed_ moves only afterwards,
        // which keeps Claim from giving this place away.
        hash_.Add(&buffer_[place * kPieceSize], sizes_[place]);
        lock.lock();
        hashed_++;
        changed_.notify_all();
    }
}
