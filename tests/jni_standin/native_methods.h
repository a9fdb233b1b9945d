// The ten native methods as the Java class binds them, declared for C++
// programs that call them through the stand-in environment.
#ifndef KURVIX_NATIVE_METHODS_H
#define KURVIX_NATIVE_METHODS_H

#include <jni.h>

extern "C" {
jint Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInit(JNIEnv *, jclass, jfloat, jfloat, jint, jint);
jint Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInitEx(JNIEnv *, jclass, jfloat, jfloat, jint, jint, jint, jfloat);
void Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQGain(JNIEnv *, jclass, jint, jdouble);
void Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQFreq(JNIEnv *, jclass, jint, jdouble);
void Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQQ(JNIEnv *, jclass, jint, jdouble);
void Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQState(JNIEnv *, jclass, jint, jlong);
jint Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQState(JNIEnv *, jclass, jint);
void Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQType(JNIEnv *, jclass, jint, jlong);
jint Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQY(JNIEnv *, jclass, jint);
void Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQYArray(JNIEnv *, jclass, jshortArray);
}

#endif // KURVIX_NATIVE_METHODS_H
