// Mutator: a seeded, coverage-blind byte mutator for the fuzz drivers: bit flips, byte edits, cuts, copies,
// splices between corpus entries and words from a dictionary (command names, JSON tokens, numbers at the
// edges of their ranges). The same seed makes the same inputs, so a crash found in CI replays by hand.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

class Mutator {
public:
    Mutator(std::uint64_t seed, std::vector<std::string> corpus, std::vector<std::string> dictionary,
            size_t maxLength)
        : random_(seed),
          corpus_(std::move(corpus)),
          dictionary_(std::move(dictionary)),
          maxLength_(maxLength) {}

    // A corpus entry with one to eight mutations stacked on it; every few inputs it joins the corpus, so
    // mutations build on each other.
    std::string next() {
        std::string s = corpus_[pick(corpus_.size())];
        const int edits = 1 + int(pick(8));
        for (int i = 0; i < edits; ++i) mutate(s);
        if (s.size() > maxLength_) s.resize(maxLength_);
        if (pick(16) == 0 && corpus_.size() < 4096) corpus_.push_back(s);
        return s;
    }

private:
    size_t pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random_) : 0; }

    void mutate(std::string& s) {
        const size_t at = pick(s.size() + 1);
        switch (pick(9)) {
            case 0:
                if (!s.empty()) s[at % s.size()] ^= char(1u << pick(8));
                break;
            case 1:
                if (!s.empty()) s[at % s.size()] = char(pick(256));
                break;
            case 2:
                s.insert(at, 1, char(pick(256)));
                break;
            case 3:
                if (!s.empty())
                    s.erase(at % s.size(), 1 + pick(std::min<size_t>(s.size() - at % s.size(), 16)));
                break;
            case 4: {  // copy a piece elsewhere
                if (s.empty()) break;
                const size_t from = pick(s.size()), len = 1 + pick(std::min<size_t>(s.size() - from, 32));
                s.insert(at, s.substr(from, len));
                break;
            }
            case 5:
            case 6:
                s.insert(at, dictionary_[pick(dictionary_.size())]);
                break;
            case 7: {  // replace a run of digits by a dictionary word (often a number)
                const size_t d = s.find_first_of("0123456789", at);
                if (d == std::string::npos) break;
                const size_t end = s.find_first_not_of("0123456789.eE+-", d);
                s.replace(d, (end == std::string::npos ? s.size() : end) - d,
                          dictionary_[pick(dictionary_.size())]);
                break;
            }
            default: {  // splice with another corpus entry
                const std::string& other = corpus_[pick(corpus_.size())];
                s = s.substr(0, at) + other.substr(pick(other.size() + 1));
                break;
            }
        }
    }

    std::mt19937_64 random_;
    std::vector<std::string> corpus_;
    std::vector<std::string> dictionary_;
    size_t maxLength_;
};

}  // namespace fuzz
