#pragma once

namespace tessaline {

// Raises a flag for as long as it lives and puts back what it was, also when what runs
// meanwhile throws, so that one failure can never leave a guard standing.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = before_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool before_;
};

} // namespace tessaline
