// Placeholder entry until the terminal device is wired in.
int main() { return 0; }
