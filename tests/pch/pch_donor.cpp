// A source for the target that compiles the tests' shared headers once.
