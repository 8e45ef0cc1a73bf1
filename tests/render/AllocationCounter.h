#pragma once
// Counts heap allocations made while a scope is open (this test program replaces operator new).
namespace alloccount {

long allocations();
void setCounting(bool on);

class Scope {
public:
    Scope() : start_(allocations()) { setCounting(true); }
    ~Scope() { setCounting(false); }
    long count() const { return allocations() - start_; }

private:
    long start_;
};

}  // namespace alloccount
