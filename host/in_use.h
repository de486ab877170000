// The object of a kind that is in use, for the objects a run is made of (the door's or the
// editor's state, the terminal, the host's view of the call): each is in use from its
// construction to its end, and then the one it interrupted is in use again. A test that makes one
// therefore starts from a fresh object without resetting anything, and leaves nothing behind.
#pragma once

// A member of the object, last among its members so that it is in use only once it is whole.
template <class T>
class InUse {
 public:
  InUse(T*& inUse, T* self) : where(inUse), previous(inUse) { where = self; }
  ~InUse() { where = previous; }
  InUse(const InUse&) = delete;
  InUse& operator=(const InUse&) = delete;

 private:
  T*& where;
  T* previous;
};
