// The sides, in a header whose name holds a space.
const int width = 2;
const int height = 9;
