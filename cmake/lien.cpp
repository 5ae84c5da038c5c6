// The link check of a folder: an empty program linked with every object of the folder and of the
// folders it may use. It links only when none of their code calls into a folder above them.
int main() { return 0; }
