// Links one layer's whole archive against only the layers below it: a
// reference from that layer upward leaves a symbol undefined and the build fails.
int main() { return 0; }
