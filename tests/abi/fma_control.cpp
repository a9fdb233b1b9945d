// Built with contraction on for a floating-point unit that has fused
// multiply-add: the product and sum below must come out fused, and the
// fused-instruction check must find them, or it could pass without looking.
extern "C" double kurvix_fused_control(double a, double b, double c) { return a * b + c; }
